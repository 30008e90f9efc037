# The browser build (preset `web`, Debian's emscripten). Included instead of the native
# find_package calls: the header-only libraries the game uses are taken from the build
# machine's include folder one by one (never the whole of it, whose C library headers are
# not emscripten's), and the C++ library gaps of emscripten's clang 14 are filled.

set(MARROWFEN_HOST_INCLUDE "/usr/include" CACHE PATH
    "Where the build machine's header-only libraries (nlohmann, fmt, fast_float) live")
set(web_headers "${CMAKE_BINARY_DIR}/header-only")
foreach(library nlohmann fmt fast_float)
  if(NOT EXISTS "${MARROWFEN_HOST_INCLUDE}/${library}")
    message(FATAL_ERROR "the browser build needs ${MARROWFEN_HOST_INCLUDE}/${library} "
                        "(scripts/deps.sh web installs it)")
  endif()
  file(MAKE_DIRECTORY "${web_headers}")
  file(CREATE_LINK "${MARROWFEN_HOST_INCLUDE}/${library}" "${web_headers}/${library}" SYMBOLIC)
endforeach()

add_library(marrowfen_header_only INTERFACE)
# The standard <coroutine> names over <experimental/coroutine> (src/platform/compat).
target_include_directories(marrowfen_header_only SYSTEM INTERFACE
                           "${PROJECT_SOURCE_DIR}/src/platform/compat" "${web_headers}")
target_compile_definitions(marrowfen_header_only INTERFACE FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json ALIAS marrowfen_header_only)
add_library(fmt::fmt-header-only ALIAS marrowfen_header_only)
add_library(FastFloat::fast_float ALIAS marrowfen_header_only)

# C++ exceptions stay on: the engine reports a hook that throws instead of stopping. They are
# WebAssembly's own (every browser since 2022 runs them): emscripten's JavaScript-based ones
# send every call that may unwind through JavaScript, and made a survival frame take half as
# long again.
add_compile_options(-fwasm-exceptions)
# Clang 14 finds the coroutine traits in std::experimental (see src/platform/compat/coroutine)
# and warns that a later clang will not; this toolchain is pinned to 14.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# marrowfen_web_site(): the game as a static site in build/web/site.
function(marrowfen_web_site)
  file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/hosts/web/*.cpp)
  if(NOT web_sources)
    return()
  endif()
  set(site "${CMAKE_BINARY_DIR}/site")
  add_executable(marrowfen_web ${web_sources})
  target_link_libraries(marrowfen_web PRIVATE marrowfen_hosts)
  set_target_properties(marrowfen_web PROPERTIES OUTPUT_NAME marrowfen SUFFIX ".js"
                                                 RUNTIME_OUTPUT_DIRECTORY "${site}")
  target_link_options(marrowfen_web PRIVATE
    -sMODULARIZE=1 -sEXPORT_NAME=createMarrowfen -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXIT_RUNTIME=0 -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
  # The page, the icons, the manifest and the service worker beside the module.
  set(page "${PROJECT_SOURCE_DIR}/src/hosts/web/site")
  add_custom_command(TARGET marrowfen_web POST_BUILD
    COMMAND node "${page}/make_site.mjs" "${page}" "${site}"
    COMMENT "Laying out the site in ${site}")
  set_property(TARGET marrowfen_web APPEND PROPERTY LINK_DEPENDS
               "${page}/index.html" "${page}/paint.js" "${page}/page.js" "${page}/sw.js" "${page}/make_site.mjs")
endfunction()

# marrowfen_web_bench(): the browser build's benchmarks in build/web/bench (bench/web/;
# bench/web_bench.mjs runs them in chromium beside the native ones).
function(marrowfen_web_bench)
  set(out "${CMAKE_BINARY_DIR}/bench")
  add_executable(marrowfen_bench ${PROJECT_SOURCE_DIR}/bench/web/bench_web.cpp
                 ${PROJECT_SOURCE_DIR}/src/hosts/web/painter.cpp
                 ${PROJECT_SOURCE_DIR}/src/hosts/web/animal_art.cpp
                 ${PROJECT_SOURCE_DIR}/src/hosts/web/page_bridge.cpp)
  target_include_directories(marrowfen_bench PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(marrowfen_bench PRIVATE marrowfen_hosts)
  set_target_properties(marrowfen_bench PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${out}")
  target_link_options(marrowfen_bench PRIVATE
    -sMODULARIZE=1 -sEXPORT_NAME=createMarrowfenBench -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXIT_RUNTIME=0 -sEXPORTED_FUNCTIONS=_main)
  add_custom_command(TARGET marrowfen_bench POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/bench/web/bench.html" "${out}/index.html"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/src/hosts/web/site/paint.js" "${out}/paint.js")
endfunction()
