# The environment every test runs in, wherever it was added: set here rather
# than taken from the caller's session, so that a test passes alike on a bare
# machine and inside a desktop session. No display, Wayland socket, session bus
# or print server reaches a test unless it starts its own; the locale is fixed;
# HOME and the runtime folder are empty folders of the build.
set(WORTOLINO_TEST_HEIM ${PROJECT_BINARY_DIR}/tests/heim)
set(WORTOLINO_TEST_LAUFZEIT ${PROJECT_BINARY_DIR}/tests/laufzeit)
if(BUILD_TESTING)
  file(MAKE_DIRECTORY ${WORTOLINO_TEST_HEIM} ${WORTOLINO_TEST_LAUFZEIT})
  # Qt takes a runtime folder only when it is its user's alone.
  file(CHMOD ${WORTOLINO_TEST_LAUFZEIT} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()

set(WORTOLINO_TESTUMGEBUNG
  HOME=set:${WORTOLINO_TEST_HEIM}
  XDG_RUNTIME_DIR=set:${WORTOLINO_TEST_LAUFZEIT}
  LANG=set:C.UTF-8
  # Reaches no bus: nothing is started, nothing of the caller's desktop answers.
  DBUS_SESSION_BUS_ADDRESS=set:disabled:
  CUPS_SERVER=set:${PROJECT_BINARY_DIR}/tests/kein-cups.sock
  QT_QPA_PLATFORM=set:offscreen
)
foreach(name DISPLAY XAUTHORITY WAYLAND_DISPLAY WAYLAND_SOCKET AT_SPI_BUS_ADDRESS
    XDG_SESSION_TYPE XDG_SESSION_DESKTOP XDG_CURRENT_DESKTOP DESKTOP_SESSION
    XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_DIRS XDG_DATA_DIRS
    LC_ALL LANGUAGE LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES LC_PAPER
    LC_NAME LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION
    QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH
    QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
    QT_FONT_DPI QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_IM_MODULE QT_LOGGING_RULES
    QT_MESSAGE_PATTERN QT_WAYLAND_SHELL_INTEGRATION QT_WAYLAND_DECORATION)
  list(APPEND WORTOLINO_TESTUMGEBUNG ${name}=unset:)
endforeach()

# Gives every test added so far in the calling folder that environment; each
# folder that adds tests calls it at its end.
function(wortolino_testumgebung)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT_MODIFICATION "${WORTOLINO_TESTUMGEBUNG}")
  endif()
endfunction()
