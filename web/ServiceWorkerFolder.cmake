# Writes the service worker SOURCE to OUTPUT with the folder's files, one a line in LIST,
# in place of its empty list `[/* FOLDER */]`.
file(STRINGS ${LIST} files)
set(items)
foreach(f IN LISTS files)
  string(APPEND items "\n  '${f}',")
endforeach()
file(READ ${SOURCE} text)
string(FIND "${text}" "[/* FOLDER */]" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE} has no [/* FOLDER */] to write the folder's files into")
endif()
string(REPLACE "[/* FOLDER */]" "[${items}\n]" text "${text}")
file(WRITE ${OUTPUT} "${text}")
