# SPDX-License-Identifier: MIT
# A slow disk under the results file, preloaded into the real program by the checks and the
# benchmark that need one. Built without the sanitizers: a preloaded library comes before
# their runtime, which must come first in a sanitized program.
if(NOT TARGET pylko_slowdisk)
    enable_language(C)
    add_library(pylko_slowdisk SHARED ${CMAKE_CURRENT_LIST_DIR}/slowdisk.c)
    set_property(TARGET pylko_slowdisk PROPERTY COMPILE_OPTIONS -Wall -Wextra)
    set_property(TARGET pylko_slowdisk PROPERTY LINK_OPTIONS "")
    target_link_libraries(pylko_slowdisk PRIVATE ${CMAKE_DL_LIBS})
endif()
