# One archive per program folder: `cpack -G TGZ` in the build folder makes
# Quorvex-<version>-Linux-install_folder.tar.gz and ...-guardian.tar.gz, each
# holding its folder as `cmake --install` lays it out.
set(CPACK_PACKAGE_NAME Quorvex)
set(CPACK_PACKAGE_VENDOR Quorvex)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Antivirus for USB storage devices")
set(CPACK_GENERATOR TGZ)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_COMPONENTS_ALL install_folder guardian)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
cpack_add_component(install_folder DISPLAY_NAME "Install folder"
                    DESCRIPTION "The install menu, the USB wizard, the scanner and the security icons")
cpack_add_component(guardian DISPLAY_NAME "Guardian folder"
                    DESCRIPTION "The real-time guardian and the device-scan build it starts")
