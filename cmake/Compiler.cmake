set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Assertions stay on: a programming error stops the program with a message in every build.
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

# No -ffast-math and no fused multiply-add: the dynamics rely on infinity, and the sound must be
# the same on every processor.
add_compile_options(-pthread -ffp-contract=off -fno-math-errno)
add_link_options(-pthread)

add_compile_options(-Werror -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
                    -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)  # GCC 12 misreads std::string's operator+.
endif()

if(VEXO_SANITIZE)
  set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1")
  add_compile_options(-fsanitize=${VEXO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer
                      -Wno-maybe-uninitialized)  # Instrumented code sets off false alarms.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${VEXO_SANITIZE})
endif()
