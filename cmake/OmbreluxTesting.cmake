include(GoogleTest)

# ombrelux_add_test(<name> [SERVIDOR_PG] SOURCES <files...> LIBS <targets...> [LABELS <labels...>]
#                   [TIMEOUT <seconds>])
# A GoogleTest program with our own main (it starts a QApplication on the
# offscreen platform), registered with CTest test by test. SERVIDOR_PG: its
# tests require the throw-away PostgreSQL server (fixture servidor_pg, see
# tests/support/servidor_pg.h) and link its helpers.
function(ombrelux_add_test name)
  cmake_parse_arguments(T "SERVIDOR_PG" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ombrelux_test_main ${T_LIBS} GTest::gtest GTest::gmock)
  add_dependencies(${name} ombrelux_assets)
  set(ambiente "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox")
  set(extras)
  if(T_SERVIDOR_PG)
    target_link_libraries(${name} PRIVATE ombrelux_teste_pg)
    string(APPEND ambiente ";OMBRELUX_SERVIDOR_PG=${OMBRELUX_SERVIDOR_PG_DIR}")
    list(APPEND extras FIXTURES_REQUIRED servidor_pg)
  endif()
  if(T_LABELS)
    list(APPEND extras LABELS "${T_LABELS}")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${ambiente}"
               TIMEOUT ${T_TIMEOUT} ${extras})
endfunction()

# ombrelux_library(<name> GLOBS <patterns...> [EXCLUDE <regex>] DEPS <targets...>)
# A static library of every file matching the patterns (minus the paths the
# regex matches: a sub-folder that is a library of its own); an interface
# library while the folder holds no source yet, so every target name always exists.
function(ombrelux_library name)
  cmake_parse_arguments(L "" "EXCLUDE" "GLOBS;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${L_GLOBS})
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|h|qrc)$")
  if(L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  set(cpp ${srcs})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()
