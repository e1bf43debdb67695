# Fails when a game or engine source reads a file any other way than through the asset reader
# (engine/AssetReader over platform/RawFile): a file stream, fopen, SDL's or SDL_image's,
# SDL_mixer's or SDL_ttf's own file opening, a std::filesystem look at the assets folder, or a
# path built from the assets root. Those reads cannot see the assets inside an Android package.
#
#   cmake -DSOURCES=<folder> -P check_asset_reads.cmake
#
# Reads that are not of assets are allowed by file and, where a file holds other code too, by a
# piece of the line: the data folder (preference store, install id), the device's own files
# (/proc), and the reader itself.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCES OR NOT IS_DIRECTORY "${SOURCES}")
  message(FATAL_ERROR "check_asset_reads: give -DSOURCES=<folder of sources> (got '${SOURCES}')")
endif()
get_filename_component(SOURCES "${SOURCES}" ABSOLUTE)

set(patterns
  "std::i?fstream[ <(]"
  "(^|[^:a-z_])i?fstream[ <(]"
  "fopen[ ]*\\("
  "SDL_RWFromFile"
  "SDL_LoadFile[ ]*\\("
  "SDL_LoadWAV[ ]*\\("
  "IMG_Load[ ]*\\("
  "IMG_LoadTexture[ ]*\\("
  "Mix_LoadWAV[ ]*\\("
  "Mix_LoadMUS[ ]*\\("
  "TTF_OpenFont[ ]*\\("
  "(filesystem|fs)::(exists|directory_iterator|recursive_directory_iterator|file_size|is_regular_file)"
  "assetPath[ ]*\\("
  "(readFile|parseFile)[ ]*\\("
)

# file (relative to SOURCES) | a piece of the line, or * for the whole file | why
set(allowed
  "engine/AssetReader.cpp|*|the asset reader"
  "platform/RawFile.cpp|*|the SDL file primitive under the reader"
  "platform/PreferenceStore.cpp|*|the data folder's store file"
  "platform/InstallId.cpp|*|the data folder's install id"
  "engine/render/RasterCache.cpp|*|rasterised pictures kept in the data folder"
  "engine/render/PngFile.cpp|IMG_Load(file|saved screenshots in the data folder"
  "platform/DeviceInfo.cpp|std::ifstream in(|the device's own description under /proc and /sys"
  "app/FrameStats.cpp|/proc/self/status|the program's memory figure"
  "platform/JsonReader.cpp|JsonReader::parseFile(|JSON files that are not assets, read by RawFile"
  "platform/Settings.cpp|*|settings files named on the command line (--settings)"
  "engine/SceneLoader.cpp|readFile(const std::string& path)|JSON fixtures of tests and tools"
  "engine/SceneLoader.h|readFile(const std::string& path)|its declaration"
  "platform/JsonReader.h|parseFile(const std::filesystem::path& file|its declaration"
  "engine/SceneLoader.cpp|JsonReader::parseFile(path, path)|JSON fixtures of tests and tools"
)

file(GLOB_RECURSE files RELATIVE "${SOURCES}" "${SOURCES}/*.cpp" "${SOURCES}/*.cc" "${SOURCES}/*.h")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "check_asset_reads: no sources in ${SOURCES}")
endif()

set(found 0)
foreach(f ${files})
  file(STRINGS "${SOURCES}/${f}" lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    string(STRIP "${line}" code)
    if(code MATCHES "^//")  # comments may name what they avoid
      continue()
    endif()
    foreach(p ${patterns})
      if(NOT code MATCHES "${p}")
        continue()
      endif()
      set(ok FALSE)
      foreach(a ${allowed})
        string(REPLACE "|" ";" parts "${a}")
        list(GET parts 0 afile)
        list(GET parts 1 piece)
        if(f STREQUAL afile)
          if(piece STREQUAL "*")
            set(ok TRUE)
          else()
            string(FIND "${code}" "${piece}" at)
            if(NOT at EQUAL -1)
              set(ok TRUE)
            endif()
          endif()
        endif()
      endforeach()
      if(NOT ok)
        message("${f}:${n}: reads a file outside the asset reader: ${code}")
        math(EXPR found "${found} + 1")
      endif()
      break()
    endforeach()
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "check_asset_reads: ${found} read(s) outside the asset reader in ${SOURCES}; "
                      "read assets through engine/AssetReader")
endif()
message(STATUS "check_asset_reads: ${count} sources, every asset read goes through the reader")
