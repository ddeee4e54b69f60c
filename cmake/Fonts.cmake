set(VEXO_FONT_FOLDERS /usr/share/fonts/truetype CACHE STRING "Where the TrueType fonts are found")

macro(vexo_find_font name)
  find_file(${name}_FONT ${name}.ttf PATHS ${VEXO_FONT_FOLDERS}
            PATH_SUFFIXES dejavu freefont noto roboto-fontface/roboto ${ARGN})
endmacro()

# vexo_embed_fonts(<target> <font names>...): lets the target include <name.deflated>.
function(vexo_embed_fonts target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/embedded_fonts)
  set(script ${PROJECT_SOURCE_DIR}/cmake/EmbedFont.cmake)
  file(MAKE_DIRECTORY ${folder})
  foreach(name IN LISTS ARGN)
    vexo_find_font(${name} REQUIRED)
    add_custom_command(
      OUTPUT ${folder}/${name}.deflated
      COMMAND ${CMAKE_COMMAND} -DFONT=${${name}_FONT} -DOUTPUT=${folder}/${name}.deflated -P ${script}
      DEPENDS ${${name}_FONT} ${script}
      COMMENT "Embedding the font ${name}"
      VERBATIM)
    target_sources(${target} PRIVATE ${folder}/${name}.deflated)
  endforeach()
  target_include_directories(${target} PRIVATE ${folder})
  target_compile_options(${target} PRIVATE -Wno-overlength-strings)
endfunction()

# vexo_locate_fonts(<target> <font names>...): lets the target include <name.path>, the place of a
# font that is read at run time. It is empty when the font is not installed.
function(vexo_locate_fonts target)
  foreach(name IN LISTS ARGN)
    vexo_find_font(${name})
    set(path "")
    if(${name}_FONT)
      set(path ${${name}_FONT})
    endif()
    file(CONFIGURE OUTPUT located_fonts/${name}.path CONTENT "\"${path}\"\n")
  endforeach()
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/located_fonts)
endfunction()
