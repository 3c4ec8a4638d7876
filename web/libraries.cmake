# The C libraries that the web page compiles for the browser from their Debian sources, which
# tools/fetch-web-sources.sh fetches into ZENTAR_WEB_SOURCES: zlib and libpng (snapshots and
# printed pages), ERFA and libnova (the precise sky). Each becomes a static library of the same
# name the native build links, so that the program's own code builds as it does natively.
set(ZENTAR_WEB_SOURCES "" CACHE PATH "Directory of the unpacked Debian sources for the web build")
if(NOT EXISTS "${ZENTAR_WEB_SOURCES}/fetched")
    message(FATAL_ERROR "ZENTAR_WEB_SOURCES must name a directory that "
                        "tools/fetch-web-sources.sh has filled")
endif()

# The sources' directory of one unpacked package: DIRECTORY-<version>.
function(zentar_web_source_directory variable pattern)
    file(GLOB found LIST_DIRECTORIES true "${ZENTAR_WEB_SOURCES}/${pattern}")
    list(FILTER found EXCLUDE REGEX "\\.(tar|dsc|gz|xz|bz2)")
    if(NOT found)
        message(FATAL_ERROR "No sources for ${pattern} in ${ZENTAR_WEB_SOURCES}")
    endif()
    list(GET found 0 directory)
    set(${variable} "${directory}" PARENT_SCOPE)
endfunction()

enable_language(C)
# The date library answers an unknown zone name with an exception, which the program's zone code
# catches: those two catch exceptions in the browser as natively (time/CMakeLists.txt, and
# web/CMakeLists.txt links so); the rest is built without the cost of catching them.
set(ZENTAR_WEB_CATCHING -sDISABLE_EXCEPTION_CATCHING=0)

# Other people's C: their own warnings are theirs, not the program's.
set(zentar_web_c_options -w -O2)

zentar_web_source_directory(zlib_dir "zlib-*")
file(GLOB zlib_sources "${zlib_dir}/*.c")
list(FILTER zlib_sources EXCLUDE REGEX "/(example|minigzip)\\.c$")
add_library(zentar_web_zlib STATIC ${zlib_sources})
target_include_directories(zentar_web_zlib SYSTEM PUBLIC "${zlib_dir}")
target_compile_options(zentar_web_zlib PRIVATE ${zentar_web_c_options})
add_library(ZLIB::ZLIB ALIAS zentar_web_zlib)

# libpng's configuration header is the one its sources ship ready-made.
zentar_web_source_directory(png_dir "libpng1.6-*")
set(png_names png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset
              pngtrans pngwio pngwrite pngwtran pngwutil)
list(TRANSFORM png_names PREPEND "${png_dir}/")
list(TRANSFORM png_names APPEND ".c" OUTPUT_VARIABLE png_sources)
set(png_config "${CMAKE_CURRENT_BINARY_DIR}/web-png")
configure_file("${png_dir}/scripts/pnglibconf.h.prebuilt" "${png_config}/pnglibconf.h" COPYONLY)
add_library(zentar_web_png STATIC ${png_sources})
target_include_directories(zentar_web_png SYSTEM PUBLIC "${png_dir}" "${png_config}")
target_compile_options(zentar_web_png PRIVATE ${zentar_web_c_options})
target_link_libraries(zentar_web_png PUBLIC zentar_web_zlib)
add_library(PNG::PNG ALIAS zentar_web_png)

# ERFA without its tests and its version file (which wants the build's configuration header).
zentar_web_source_directory(erfa_dir "erfa-*")
file(GLOB erfa_sources "${erfa_dir}/src/*.c")
list(FILTER erfa_sources EXCLUDE REGEX "/(t_erfa_c.*|erfaversion)\\.c$")
add_library(zentar_web_erfa STATIC ${erfa_sources})
target_include_directories(zentar_web_erfa SYSTEM PUBLIC "${erfa_dir}/src")
target_compile_options(zentar_web_erfa PRIVATE ${zentar_web_c_options})

zentar_web_source_directory(nova_dir "libnova-*")
file(GLOB nova_sources "${nova_dir}/src/*.c")
# The configuration header its build would write: the C library has round().
set(nova_config "${CMAKE_CURRENT_BINARY_DIR}/web-nova")
file(WRITE "${nova_config}/config.h" "#define HAVE_ROUND 1\n")
add_library(zentar_web_nova STATIC ${nova_sources})
target_include_directories(zentar_web_nova SYSTEM PUBLIC "${nova_dir}/src")
target_include_directories(zentar_web_nova PRIVATE "${nova_config}")
# Its string helpers take their boolean type from Windows' headers on Windows, and elsewhere from
# what its configure step would define.
set_property(SOURCE "${nova_dir}/src/misc.c" APPEND PROPERTY COMPILE_DEFINITIONS BOOL=int TRUE=1 FALSE=0)
target_compile_options(zentar_web_nova PRIVATE ${zentar_web_c_options})

# Howard Hinnant's date library, reading the system's time zone database as Debian builds it.
zentar_web_source_directory(date_dir "howardhinnant-date-*")
add_library(zentar_web_date_tz STATIC "${date_dir}/src/tz.cpp")
target_include_directories(zentar_web_date_tz SYSTEM PUBLIC "${date_dir}/include")
target_compile_definitions(zentar_web_date_tz PUBLIC USE_OS_TZDB=1 HAS_REMOTE_API=0)
target_compile_options(zentar_web_date_tz PRIVATE -w ${ZENTAR_WEB_CATCHING})
add_library(date::date-tz ALIAS zentar_web_date_tz)

# The native build that made the font tables, the planets' correction table and the gazetteer: the web build
# compiles the same generated sources rather than running host programs of its own.
set(ZENTAR_HOST_BUILD "" CACHE PATH "The native build directory whose generated sources the web build takes")
foreach(generated tools/generated/glyphs_8x8.cpp tools/generated/glyphs_8x16.cpp
                  tools/generated/triplex_font.cpp astro/planet_correction_table.cpp
                  catalog/gazetteer_table.cpp)
    if(NOT EXISTS "${ZENTAR_HOST_BUILD}/${generated}")
        message(FATAL_ERROR "ZENTAR_HOST_BUILD must name a native build that has made ${generated}")
    endif()
endforeach()
