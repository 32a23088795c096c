# The time a build of this source stands for, as SOURCE_DATE_EPOCH (seconds
# since 1970): the caller's value, else the last commit's time, else the date of
# the changelog's newest entry (a source without its history). Every time
# stamp in the package is this one, so rebuilds of one commit give the same
# bytes. Read by the configure step and, through CPack's project file, by cpack
# itself, which is run long after and may see a newer commit.
function(wortolino_quelldatum quelle ergebnis)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(${ergebnis} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    return()
  endif()
  set(zeit "")
  # Only the source's own history: git would otherwise climb to a repository
  # that merely contains this folder.
  if(EXISTS "${quelle}/.git")
    find_program(WORTOLINO_GIT git)
    if(WORTOLINO_GIT)
      execute_process(COMMAND "${WORTOLINO_GIT}" -C "${quelle}" log -1 --format=%ct
        OUTPUT_VARIABLE zeit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        set(zeit "")
      endif()
    endif()
  endif()
  if(NOT zeit MATCHES "^[0-9]+$")
    find_program(WORTOLINO_DPKG_PARSECHANGELOG dpkg-parsechangelog)
    if(WORTOLINO_DPKG_PARSECHANGELOG)
      execute_process(COMMAND "${WORTOLINO_DPKG_PARSECHANGELOG}" -l "${quelle}/packaging/changelog" -STimestamp
        OUTPUT_VARIABLE zeit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(zeit MATCHES "^[0-9]+$")
    set(${ergebnis} "${zeit}" PARENT_SCOPE)
  else()
    set(${ergebnis} "" PARENT_SCOPE)
  endif()
endfunction()
