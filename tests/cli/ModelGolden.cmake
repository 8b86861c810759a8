# ModelGolden: `gello model` on the example model source, its compiled model and the interchange
# fixtures, each compared with its expected file in model_golden/ (exit status, standard output,
# standard error). The work folder's path and the date an XML Schema import writes into its
# annotation are masked. With -DUPDATE=ON the expected files are written instead.
#   cmake -DGELLO=tool -DEXAMPLES=dir -DFIXTURES=dir -DMODELS=dir -DEXPECTED=dir -DWORK=dir -P ModelGolden.cmake
foreach(var GELLO EXAMPLES FIXTURES MODELS EXPECTED WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ModelGolden: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${EXAMPLES}/Clinic.gello_model DESTINATION ${WORK})
foreach(fixture static.mif datatypes.coremif other-root.mif main.xsd common.xsd split.xsd)
  file(COPY ${FIXTURES}/${fixture} DESTINATION ${WORK})
endforeach()
file(WRITE ${WORK}/Bad.gello_model "package Bad\n  class A\n    x : Nope\nendpackage\n")
file(MAKE_DIRECTORY ${WORK}/broken)
file(WRITE ${WORK}/broken/HL7v3Rim.model "not a model")

set(failures "")
# golden(NAME ARGS...): runs `gello model ARGS...` in the work folder.
function(golden name)
  execute_process(COMMAND ${GELLO} model ${ARGN} WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  set(actual "status: ${status}\n--- standard output\n${out}--- standard error\n${err}")
  string(REPLACE "${WORK}" "<work>" actual "${actual}")
  string(REPLACE "${MODELS}" "<models>" actual "${actual}")
  string(REGEX REPLACE "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]" "<date>"
         actual "${actual}")
  set(expectedFile ${EXPECTED}/${name}.txt)
  if(UPDATE)
    file(WRITE ${expectedFile} "${actual}")
    return()
  endif()
  file(READ ${expectedFile} expected)
  if(NOT actual STREQUAL expected)
    file(WRITE ${WORK}/${name}.actual "${actual}")
    set(failures "${failures} ${name}" PARENT_SCOPE)
  endif()
endfunction()

foreach(format gello json model)
  golden(clinic-source-${format} Clinic.gello_model --to ${format})
  golden(static-mif-${format} static.mif --to ${format})
  golden(main-xsd-${format} main.xsd --to ${format})
endforeach()
golden(datatypes-coremif datatypes.coremif)
golden(other-root-mif other-root.mif --to json)
golden(split-xsd split.xsd)
golden(clinic-source-saved Clinic.gello_model --to model -o Clinic.model)
golden(clinic-compiled-imports-missing Clinic.model)
golden(clinic-compiled-imports-found Clinic.model --search-path ${MODELS} --to json)
file(COPY ${WORK}/Clinic.model DESTINATION ${WORK}/broken)
golden(clinic-compiled-import-broken broken/Clinic.model)
golden(source-with-errors Bad.gello_model)
golden(unsupported-type Clinic.txt)
golden(unsupported-format Clinic.gello_model --to pdf)

if(failures)
  message(FATAL_ERROR "gello model output differs from the expected file for:${failures} (the output is in ${WORK}/<name>.actual)")
endif()
