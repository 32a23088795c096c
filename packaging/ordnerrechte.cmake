# Run by cpack once the files are installed into its staging folder
# (CPACK_PRE_BUILD_SCRIPTS). The folders the install makes get
# CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS less the builder's umask: under
# umask 077 /usr/share/wortolino would ship as 0700, unreadable for players.
# Every folder gets 0755 here, as Debian's policy has it.
file(GLOB_RECURSE eintraege LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(eintrag IN LISTS eintraege)
  if(IS_DIRECTORY "${eintrag}" AND NOT IS_SYMLINK "${eintrag}")
    file(CHMOD "${eintrag}" DIRECTORY_PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
