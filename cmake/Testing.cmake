# Test registration shared by every test folder.
#
#   add_unit_test(NAME n SOURCES ... LIBS ...)
#       A GoogleTest program that needs no window; built in both the plain and the sanitized
#       configuration and attached to the unit_tests target. Its cases carry the label "unit".
#   add_window_test(NAME n SOURCES ... LIBS ...)
#       A GoogleTest program that needs a display (render tests); plain configuration only,
#       label "window".
#   add_asset_test(NAME n SOURCES ... LIBS ...)
#       A GoogleTest program that reads the shipped data and baked assets in the rotation puzzle's
#       working folder (VASTREL_RUN_DIR is defined for it); plain configuration only, label "data".
#
# End-to-end tests are added with add_test in their folder, guarded by if(NOT VASTREL_SANITIZE),
# with the label "e2e" and the resource lock "display". Each script starts its program through
# tests/support/e2e.sh, on a virtual display of its own; still no two run at once, as their waits
# are measured for one program rendering in software on the machine at a time.
include(GoogleTest)

if(NOT TARGET unit_tests)
    add_custom_target(unit_tests)
endif()

function(_vastrel_gtest label)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(CMAKE_CROSSCOMPILING)
        # One test per program, run through the cross-compiling emulator (Wine): listing the cases
        # would start the emulator once per case.
        add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${ARG_NAME} PROPERTIES LABELS ${label} TIMEOUT 600)
        return()
    endif()
    gtest_discover_tests(${ARG_NAME}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES LABELS ${label}
        DISCOVERY_TIMEOUT 60)
endfunction()

function(add_unit_test)
    _vastrel_gtest(unit ${ARGN})
    cmake_parse_arguments(ARG "" "NAME" "" ${ARGN})
    add_dependencies(unit_tests ${ARG_NAME})
endfunction()

function(add_window_test)
    if(VASTREL_SANITIZE)
        return()
    endif()
    _vastrel_gtest(window ${ARGN})
endfunction()

function(add_asset_test)
    if(VASTREL_SANITIZE)
        return()
    endif()
    _vastrel_gtest(data ${ARGN})
    cmake_parse_arguments(ARG "" "NAME" "" ${ARGN})
    add_dependencies(${ARG_NAME} vastrel_assets vastrel_data)
    target_compile_definitions(${ARG_NAME} PRIVATE VASTREL_RUN_DIR="${VASTREL_RUN_DIR}")
endfunction()
