# grix_add_plugin(NAME KIND importer|exporter
#                 [PACKAGE_TYPE type] [CREATOR code]
#                 SOURCES file... [LIBS lib...]
#                 [RESOURCES file.r... | RESOURCE_FILE prebuilt.rsrc] [OUTPUT_DIR dir])
#
# Builds the bundle folder NAME.bundle/ in OUTPUT_DIR (default: the
# application's Importers or Exporters folder):
#   Contents/PkgInfo            8 bytes, package type then creator
#   Contents/Linux/NAME.so      exports only `main`
#   Contents/Resources/NAME.rsrc
# PACKAGE_TYPE defaults to SVim for importers and SVex for exporters,
# CREATOR to Grix. RESOURCES are compiled with grixrez (resources/README.md);
# RESOURCE_FILE copies a ready resource file instead.
# A test checks that `main` is the only export.
# The folder names must match items 4 and 3 of the application's 'STR#' 1500.
set(GRIX_IMPORTERS_FOLDER Importers)
set(GRIX_EXPORTERS_FOLDER Exporters)
set(GRIX_PLUGIN_VERSION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GrixPlugin.map)
set(GRIX_PLUGIN_EXPORT_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckPluginExports.cmake)

function(grix_add_plugin name)
  cmake_parse_arguments(ARG "" "KIND;PACKAGE_TYPE;CREATOR;RESOURCE_FILE;OUTPUT_DIR" "SOURCES;LIBS;RESOURCES" ${ARGN})
  if(ARG_KIND STREQUAL "importer")
    set(default_type SVim)
    set(default_dir ${GRIX_APP_DIR}/${GRIX_IMPORTERS_FOLDER})
  elseif(ARG_KIND STREQUAL "exporter")
    set(default_type SVex)
    set(default_dir ${GRIX_APP_DIR}/${GRIX_EXPORTERS_FOLDER})
  else()
    message(FATAL_ERROR "grix_add_plugin(${name}): KIND must be importer or exporter")
  endif()
  if(NOT ARG_PACKAGE_TYPE)
    set(ARG_PACKAGE_TYPE ${default_type})
  endif()
  if(NOT ARG_CREATOR)
    set(ARG_CREATOR Grix)
  endif()
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${default_dir})
  endif()
  string(LENGTH "${ARG_PACKAGE_TYPE}${ARG_CREATOR}" code_length)
  if(NOT code_length EQUAL 8)
    message(FATAL_ERROR "grix_add_plugin(${name}): PACKAGE_TYPE and CREATOR are four characters each")
  endif()

  set(contents ${ARG_OUTPUT_DIR}/${name}.bundle/Contents)
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} framework_core protocol toolbox)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${contents}/Linux
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    # Bundles sit in Grix/<folder>/NAME.bundle/Contents/Linux; the toolbox in Grix/lib.
    BUILD_RPATH "$ORIGIN/../../../../lib"
    LINK_DEPENDS ${GRIX_PLUGIN_VERSION_SCRIPT})
  target_link_options(${name} PRIVATE "LINKER:--version-script=${GRIX_PLUGIN_VERSION_SCRIPT}")
  if(NOT GRIX_SANITIZE AND NOT GRIX_FUZZ)
    # Sanitizer runtimes live in the host executable, so only plain builds can insist.
    target_link_options(${name} PRIVATE "LINKER:-z,defs")
  endif()

  set(pkginfo ${CMAKE_CURRENT_BINARY_DIR}/${name}.PkgInfo)
  file(WRITE ${pkginfo}.in "${ARG_PACKAGE_TYPE}${ARG_CREATOR}")
  configure_file(${pkginfo}.in ${pkginfo} COPYONLY)
  add_custom_command(OUTPUT ${contents}/PkgInfo
    COMMAND ${CMAKE_COMMAND} -E copy ${pkginfo} ${contents}/PkgInfo
    DEPENDS ${pkginfo}
    COMMENT "Package info of ${name}.bundle")
  add_custom_target(${name}_pkginfo ALL DEPENDS ${contents}/PkgInfo)
  add_dependencies(${name} ${name}_pkginfo)
  if(ARG_RESOURCES AND ARG_RESOURCE_FILE)
    message(FATAL_ERROR "grix_add_plugin(${name}): RESOURCES or RESOURCE_FILE, not both")
  endif()
  if(ARG_RESOURCE_FILE)
    get_filename_component(resource_file ${ARG_RESOURCE_FILE} ABSOLUTE)
    add_custom_command(OUTPUT ${contents}/Resources/${name}.rsrc
      COMMAND ${CMAKE_COMMAND} -E copy ${resource_file} ${contents}/Resources/${name}.rsrc
      DEPENDS ${resource_file}
      COMMENT "Resources of ${name}.bundle")
    add_custom_target(${name}_resources ALL DEPENDS ${contents}/Resources/${name}.rsrc)
    add_dependencies(${name} ${name}_resources)
  elseif(ARG_RESOURCES)
    grix_add_resources(TARGET ${name}_resources
      OUTPUT ${contents}/Resources/${name}.rsrc
      SOURCES ${ARG_RESOURCES})
    add_dependencies(${name} ${name}_resources)
  endif()

  if(GRIX_TESTS)
    add_test(NAME ${name}.ExportsOnlyMain
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${name}> -P ${GRIX_PLUGIN_EXPORT_CHECK})
  endif()
endfunction()
