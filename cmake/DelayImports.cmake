# Delay-import libraries for the win tree. A DLL linked through one is loaded on the first call
# of one of its functions instead of at process start, so the DLLs that only a download, a
# game start, the tray icon or an installer check needs cost nothing until then.
#
# parv_delay_import_libraries(<variable> <dll names...>) makes, at configure time, one
# delay-import library per DLL from the toolchain's import library (its __imp_ symbols are the
# DLL's functions) and sets <variable> to their paths.

find_program(PARV_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)

function(parv_delay_import_libraries variable)
  set(libraries)
  set(folder ${CMAKE_BINARY_DIR}/delay-imports)
  file(MAKE_DIRECTORY ${folder})
  foreach(dll ${ARGN})
    find_library(PARV_IMPORT_LIBRARY_${dll} NAMES ${dll} REQUIRED NO_CACHE)
    set(import_library ${PARV_IMPORT_LIBRARY_${dll}})
    set(def ${folder}/${dll}.def)
    set(delay_library ${folder}/lib${dll}_delay.a)
    if(NOT EXISTS ${delay_library} OR ${import_library} IS_NEWER_THAN ${delay_library})
      execute_process(COMMAND ${CMAKE_NM} ${import_library} OUTPUT_VARIABLE symbols
                      COMMAND_ERROR_IS_FATAL ANY)
      string(REGEX MATCHALL " I __imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
      list(TRANSFORM imports REPLACE "^ I __imp_" "")
      list(REMOVE_DUPLICATES imports)
      if(NOT imports)
        message(FATAL_ERROR "no functions found in ${import_library}")
      endif()
      list(JOIN imports "\n" exports)
      file(WRITE ${def} "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
      execute_process(COMMAND ${PARV_DLLTOOL} --input-def ${def} --dllname ${dll}.dll
                              --output-delaylib ${delay_library}
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
    list(APPEND libraries ${delay_library})
  endforeach()
  set(${variable} ${libraries} PARENT_SCOPE)
endfunction()
