# The ordinary build makes the browser runtime too, wherever emscripten is installed: a
# sub-build of this source tree with emscripten's toolchain, handed the kit this build made.
if(NOT MKV_BUILD_WEB)
  return()
endif()
find_program(MKV_EM_CONFIG em-config)
if(MKV_EM_CONFIG)
  execute_process(COMMAND ${MKV_EM_CONFIG} EMSCRIPTEN_ROOT
    OUTPUT_VARIABLE MKV_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
set(MKV_EMSCRIPTEN_TOOLCHAIN ${MKV_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
if(NOT MKV_EM_CONFIG OR NOT EXISTS ${MKV_EMSCRIPTEN_TOOLCHAIN})
  message(STATUS "emscripten is not installed: no browser runtime (scripts/deps.sh installs it)")
  return()
endif()

include(ExternalProject)
set(MKV_WEB_DIR ${PROJECT_BINARY_DIR}/web CACHE INTERNAL "the browser runtime, beside the kit")
set(MKV_WEB_BUILD_DIR ${PROJECT_BINARY_DIR}/web-build)
# emscripten's JS optimizer needs Debian's acorn, which a node not built by Debian does not
# look for.
set(MKV_WEB_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
ExternalProject_Add(mkv_web_runtime
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${MKV_WEB_BUILD_DIR}
  CONFIGURE_COMMAND ${MKV_WEB_ENV} ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${MKV_WEB_BUILD_DIR}
    -G ${CMAKE_GENERATOR} -DCMAKE_TOOLCHAIN_FILE=${MKV_EMSCRIPTEN_TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=Release -DMKV_KIT=$<TARGET_FILE:murkvale-kit> -DMKV_WEB_DIR=${MKV_WEB_DIR}
  BUILD_COMMAND ${MKV_WEB_ENV} ${CMAKE_COMMAND} --build ${MKV_WEB_BUILD_DIR}
  INSTALL_COMMAND ""
  # Its own build tool decides what is out of date.
  BUILD_ALWAYS ON
  DEPENDS murkvale-kit)
