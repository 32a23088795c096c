# Run by cpack after it has built the package (CPACK_POST_BUILD_SCRIPTS).
# CPack copies each member's mode into the .deb's ar header from its temporary
# file, which the builder's umask made: 0644 under one user, 0664 under
# another. dpkg writes 0644; so does this, in place, header by header.
foreach(paket IN LISTS CPACK_PACKAGE_FILES)
  if(NOT paket MATCHES "\\.deb$")
    continue()
  endif()
  file(READ "${paket}" kennung LIMIT 8)
  if(NOT kennung STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${paket}: not an ar archive")
  endif()
  file(SIZE "${paket}" groesse)
  set(modus "${paket}.modus")
  file(WRITE "${modus}" "100644  ")
  set(kopf 8)
  while(kopf LESS groesse)
    # name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n"
    file(READ "${paket}" zeile OFFSET ${kopf} LIMIT 60)
    string(SUBSTRING "${zeile}" 48 10 laenge)
    string(SUBSTRING "${zeile}" 58 2 ende)
    string(STRIP "${laenge}" laenge)
    if(NOT ende STREQUAL "`\n" OR NOT laenge MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${paket}: unexpected ar header at byte ${kopf}")
    endif()
    math(EXPR stelle "${kopf} + 40")
    execute_process(COMMAND dd "of=${paket}" bs=1 seek=${stelle} conv=notrunc status=none
      INPUT_FILE "${modus}" COMMAND_ERROR_IS_FATAL ANY)
    # Members are padded to an even length.
    math(EXPR kopf "${kopf} + 60 + ${laenge} + ${laenge} % 2")
  endwhile()
  file(REMOVE "${modus}")
endforeach()
