# The fuzz programs, one per reader: fuzz/NAME_fuzz.cpp. The fuzz build makes fuzz_NAME of each; the
# debug build puts all of them in one `replay` program for the findings kept in tests/fixtures/fuzz/NAME/.
set(HM_FUZZ_TARGETS story_script effect_markup xml_object save_slot scene_file template_file sprite_sheet
                    animation input_script flow_script data_asset text_table cloud_blob)
set(HM_FUZZ_SUPPORT ${CMAKE_SOURCE_DIR}/fuzz/support/fuzz_content.cpp ${CMAKE_SOURCE_DIR}/fuzz/support/fuzz_world.cpp
                    ${CMAKE_SOURCE_DIR}/app/engine_setup.cpp)
