# Read by cpack once per generator.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_COMPONENTS_ALL plugins)
else()
    # The archive unpacks to one folder with the system layout inside and its install script on top.
    set(CPACK_PACKAGE_FILE_NAME "Brevane-${CPACK_PACKAGE_VERSION}-linux-${CPACK_BREVANE_PROCESSOR}")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/${CPACK_PACKAGE_FILE_NAME}")
    set(CPACK_COMPONENTS_ALL plugins archive-installer)
endif()
