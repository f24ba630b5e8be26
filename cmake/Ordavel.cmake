# Shared build helpers.

# The Debian interpreter that has python3-openpyxl and python3-docx; the first python3 on PATH may lack them.
find_program(ORDAVEL_READER_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)

include(GoogleTest)

# ordavel_add_test(<name> SOURCES ... [LIBS ...] [QT])
# QT gives the test a main() that creates a QApplication (offscreen in CTest).
function(ordavel_add_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE ordavel_test_qtmain)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ordavel_test_support GTest::gtest GTest::gmock ${T_LIBS})
  # Failures print Qt strings as text.
  target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORDAVEL_READER_PYTHON=${ORDAVEL_READER_PYTHON}"
               TIMEOUT 600)
endfunction()

# ordavel_add_bench(<name> SOURCES ... [LIBS ...])
function(ordavel_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
endfunction()

# ordavel_library(<name> GLOBS <patterns...> [PUBLIC_LIBS ...])
# Every .cpp matched belongs to the library; a folder with no sources yet gives an interface target.
function(ordavel_library name)
  cmake_parse_arguments(L "" "" "GLOBS;PUBLIC_LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${L_GLOBS})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_PUBLIC_LIBS})
  endif()
endfunction()

# ordavel_folder_tests(<name> DIR <dir> [QT] LIBS ...): one test program for every .cpp in a test folder.
function(ordavel_folder_tests name)
  cmake_parse_arguments(F "QT" "DIR" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${F_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  if(F_QT)
    ordavel_add_test(${name} QT SOURCES ${srcs} LIBS ${F_LIBS})
  else()
    ordavel_add_test(${name} SOURCES ${srcs} LIBS ${F_LIBS})
  endif()
endfunction()
