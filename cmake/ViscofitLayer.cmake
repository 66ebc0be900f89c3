# SPDX-License-Identifier: GPL-3.0-or-later
# A layer is a static library in a folder of its own whose headers are included as
# "<layer>/Name.h". Its public include folder, in the build tree, holds nothing but a link to
# the layer's own folder, so a target sees the headers of exactly the layers it links and an
# include of a layer above fails to compile.
#
#   viscofit_layer(<layer> SOURCES <files...> [LINKS <libraries...>])
#
# defines the library viscofit_<layer>.
function(viscofit_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "SOURCES;LINKS")
  set(include_root ${PROJECT_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${layer} SYMBOLIC)
  add_library(viscofit_${layer} STATIC ${LAYER_SOURCES})
  target_include_directories(viscofit_${layer} PUBLIC ${include_root})
  target_link_libraries(viscofit_${layer} PUBLIC ${LAYER_LINKS})
endfunction()
