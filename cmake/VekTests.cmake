# One test program per folder and layer: tests/<Folder>/*.cpp runs under a
# QCoreApplication (test_<Folder>), tests/<Folder>/widgets/*.cpp under a
# QApplication on the offscreen platform (test_<Folder>_widgets).
find_package(GTest REQUIRED)
include(GoogleTest)

add_library(vek_test_support STATIC tests/support/TestSupport.cpp tests/support/TestSupport.h)
target_include_directories(vek_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vek_test_support PUBLIC Qt6::Core Qt6::Sql GTest::gtest)
target_compile_definitions(vek_test_support PUBLIC
  VEK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VEK_BIN_DIR="${VEK_BIN_DIR}")

# Tests that read the demo archive find it restored beside the programs: the
# setup tool restores rodavu.bak into rodavu.db before any test runs.
add_test(NAME restore_demo_archive COMMAND vekdbsetup WORKING_DIRECTORY ${VEK_BIN_DIR})
set_tests_properties(restore_demo_archive PROPERTIES
  FIXTURES_SETUP "demo_archive;season" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)

# The register tests run on SQLite and on a real PostgreSQL server: a private
# server is started before them and stopped after them, also when they fail.
# The tests find it through VEK_TEST_PG_DIR (conninfo and password inside).
set(VEK_TEST_PG_DIR ${CMAKE_BINARY_DIR}/pgtest)
add_test(NAME pg_server_start
  COMMAND ${CMAKE_SOURCE_DIR}/tests/support/pg_test_server.sh start ${VEK_TEST_PG_DIR})
set_tests_properties(pg_server_start PROPERTIES FIXTURES_SETUP "pg_server;season" TIMEOUT 180)
add_test(NAME pg_server_stop
  COMMAND ${CMAKE_SOURCE_DIR}/tests/support/pg_test_server.sh stop ${VEK_TEST_PG_DIR})
set_tests_properties(pg_server_stop PROPERTIES FIXTURES_CLEANUP "pg_server;season" TIMEOUT 120)

file(GLOB _test_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*)
foreach(tdir ${_test_dirs})
  if(NOT IS_DIRECTORY ${tdir})
    continue()
  endif()
  get_filename_component(folder ${tdir} NAME)
  if(folder STREQUAL "support")
    continue()
  endif()
  file(GLOB _logic CONFIGURE_DEPENDS ${tdir}/*.cpp ${tdir}/*.h)
  file(GLOB _widgets CONFIGURE_DEPENDS ${tdir}/widgets/*.cpp ${tdir}/widgets/*.h)
  # A test program links its own folder's library (which brings the folders
  # before it), so a folder under construction elsewhere cannot break it.
  set(_core_lib vek_core)
  if(TARGET vek_${folder})
    set(_core_lib vek_${folder})
  endif()
  set(_ui_lib vek_ui)
  if(TARGET vek_${folder}_ui)
    set(_ui_lib vek_${folder}_ui)
  endif()
  # What the logic tests need before they run: the demo archive, or for the
  # register the private PostgreSQL server.
  set(_fixture demo_archive)
  set(_extra_properties "")
  if(folder STREQUAL "register")
    set(_fixture pg_server)
    set(_extra_properties ENVIRONMENT_MODIFICATION "VEK_TEST_PG_DIR=set:${VEK_TEST_PG_DIR}")
  elseif(folder STREQUAL "season")
    # vekcheck runs on both register engines, over the demo archive: the
    # fixture "season" has both setups (one name, as a test's discovered
    # properties cannot carry a list).
    set(_fixture season)
    set(_extra_properties ENVIRONMENT_MODIFICATION "VEK_TEST_PG_DIR=set:${VEK_TEST_PG_DIR}")
  endif()
  if(_logic)
    add_executable(test_${folder} ${_logic} tests/support/core_main.cpp)
    target_link_libraries(test_${folder} PRIVATE vek_test_support ${_core_lib} GTest::gtest)
    vek_precompile_headers(test_${folder} CORE TEST)
    gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${VEK_BIN_DIR} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      FIXTURES_REQUIRED ${_fixture} ${_extra_properties})
  endif()
  if(_widgets)
    add_executable(test_${folder}_widgets ${_widgets} tests/support/gui_main.cpp)
    target_link_libraries(test_${folder}_widgets PRIVATE vek_test_support ${_ui_lib} Qt6::Test Qt6::Widgets GTest::gtest)
    vek_precompile_headers(test_${folder}_widgets UI TEST)
    gtest_discover_tests(test_${folder}_widgets DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${VEK_BIN_DIR} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" FIXTURES_REQUIRED demo_archive)
  endif()
endforeach()

# The archive builder's checks are also tested directly on small archives.
if(TARGET test_db AND TARGET vekdb_builder)
  target_link_libraries(test_db PRIVATE vekdb_builder)
endif()

# The report tests print what the pages show on the demo archive: they
# drive the pages' logic, which comes after the report folder.
if(TARGET test_reports_widgets)
  target_link_libraries(test_reports_widgets PRIVATE vek_ui)
endif()
