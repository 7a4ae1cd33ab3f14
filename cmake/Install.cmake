# SPDX-License-Identifier: GPL-3.0-or-later
# The installed layout (`cmake --install`, any prefix):
#
#   lib/kirevan/          the programs, libalmacore.so and the data files, laid
#                         out as in build/bin: the programs find their data and
#                         the almanac library beside themselves
#   bin/kirevan           links into lib/kirevan for the PATH
#   bin/kirevan-cli
#   share/applications, share/icons, share/metainfo, share/man, share/doc/kirevan
#   share/bash-completion, share/zsh, share/fish   kirevan-cli's completion
#
# Included once every program is defined; a program left out of the build
# (KIREVAN_BUILD_GUI=OFF) is simply not installed.
include(GNUInstallDirs)

# A private program folder, not the multiarch library folder: nothing else
# links against anything in it.
set(KIREVAN_INSTALL_PROGRAMDIR "lib/kirevan" CACHE STRING
  "Folder of the programs, the almanac library and their data, relative to the prefix")
set(KIREVAN_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/kirevan")
set(KIREVAN_APP_ID org.orvanel.Kirevan)
set(KIREVAN_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

foreach(program Kirevan kirevan-cli calpost)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${KIREVAN_INSTALL_PROGRAMDIR})
  endif()
endforeach()
if(TARGET almacore)
  # Loaded by its path from the program folder, never through the linker's
  # search path: no soname, no version links.
  install(TARGETS almacore LIBRARY DESTINATION ${KIREVAN_INSTALL_PROGRAMDIR} NAMELINK_SKIP)
endif()

if(TARGET Kirevan)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${KIREVAN_INSTALL_PROGRAMDIR}
    PATTERN THIRD-PARTY.md EXCLUDE)

  # bin/kirevan and bin/kirevan-cli: relative links, so the tree can be moved
  # or staged (DESTDIR, cpack) whole. The programs resolve their own folder
  # through /proc/self/exe, so started by the link they still find their data.
  file(RELATIVE_PATH to_programs
    ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${KIREVAN_INSTALL_PROGRAMDIR})
  set(link_dir ${CMAKE_BINARY_DIR}/install-links)
  file(MAKE_DIRECTORY ${link_dir})
  file(CREATE_LINK ${to_programs}/Kirevan ${link_dir}/kirevan SYMBOLIC)
  file(CREATE_LINK ${to_programs}/kirevan-cli ${link_dir}/kirevan-cli SYMBOLIC)
  install(FILES ${link_dir}/kirevan ${link_dir}/kirevan-cli DESTINATION ${CMAKE_INSTALL_BINDIR})

  # "Run at Startup" writes the bin link into the autostart entry when it
  # leads back to the running program: that name outlives upgrades.
  file(RELATIVE_PATH to_launcher
    ${CMAKE_INSTALL_PREFIX}/${KIREVAN_INSTALL_PROGRAMDIR} ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kirevan)
  target_compile_definitions(kirevan_platform PRIVATE KIREVAN_LAUNCHER_FROM_PROGRAM_FOLDER="${to_launcher}")

  install(FILES ${KIREVAN_PACKAGING_DIR}/${KIREVAN_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${KIREVAN_PACKAGING_DIR}/${KIREVAN_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  file(GLOB tray_icons ${CMAKE_SOURCE_DIR}/data/Gfx/Icons/tray/tray-*.png)
  foreach(icon ${tray_icons})
    string(REGEX REPLACE ".*/tray-([0-9]+)\\.png$" "\\1" size ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${KIREVAN_APP_ID}.png)
  endforeach()
endif()

if(TARGET kirevan-cli)
  install(FILES ${KIREVAN_PACKAGING_DIR}/kirevan-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # Shell completion where each shell looks for a package's own: bash by
  # the command's name, zsh in Debian's vendor folder, fish likewise.
  set(completion ${KIREVAN_PACKAGING_DIR}/completion)
  install(FILES ${completion}/kirevan-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME kirevan-cli)
  install(FILES ${completion}/_kirevan-cli DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/zsh/vendor-completions)
  install(FILES ${completion}/kirevan-cli.fish DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/fish/vendor_completions.d)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/data/THIRD-PARTY.md
  ${KIREVAN_PACKAGING_DIR}/copyright
  DESTINATION ${KIREVAN_INSTALL_DOCDIR})
