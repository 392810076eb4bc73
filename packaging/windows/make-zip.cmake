# Builds the zip to unpack and run on Windows: both programs and a short
# text for the students, LISEZMOI.txt, in UTF-8 with a byte order mark and
# CRLF line ends, which Notepad shows as it should.
#   cmake -DOUTPUT=FILE.zip -DVERSION=X.Y.Z -DTEXT_IN=LISEZMOI.txt.in
#         -DMOTEUR_EXE=PATH -DGENERATRICE_EXE=PATH -P make-zip.cmake
foreach(v OUTPUT VERSION TEXT_IN MOTEUR_EXE GENERATRICE_EXE)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "make-zip: no ${v} given")
  endif()
endforeach()

set(work "${OUTPUT}.d")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(COPY "${MOTEUR_EXE}" "${GENERATRICE_EXE}" DESTINATION "${work}")

file(READ "${TEXT_IN}" text)
string(CONFIGURE "${text}" text @ONLY)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE "${work}/LISEZMOI.txt" "${bom}${text}")

file(REMOVE "${OUTPUT}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUTPUT}" --format=zip
          LISEZMOI.txt moteur.exe generatrice.exe
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${work}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make-zip: could not write ${OUTPUT}")
endif()
