# Every model the fuzz targets cover: its name in the targets and corpus folders, its model row and
# its receiver chip (93: the common receiver codec, 24: a codec of its own, 0: none). The top level
# reads it for the fuzz targets (fuzz/CMakeLists.txt) and for the table's check against the model
# catalogue (FuzzModelsCheck.cpp), which every build compiles: a model left out, or a wrong row or
# chip, fails the build.
set(ZORLA_FUZZ_MODELS z304:0:93 z307:1:93 z308:2:93 z312:3:24 vanto:4:93 z1700:5:0 kovra304:6:0)

# Sets model, row and rx from one entry of the table.
macro(zorla_fuzz_model entry)
  string(REPLACE ":" ";" fields ${entry})
  list(GET fields 0 model)
  list(GET fields 1 row)
  list(GET fields 2 rx)
endmacro()

# The table as the definition FuzzModels.h reads: FUZZ_MODELS={"name",row,chip},...
set(ZORLA_FUZZ_MODELS_DEFINITION)
foreach(entry ${ZORLA_FUZZ_MODELS})
  zorla_fuzz_model(${entry})
  string(APPEND ZORLA_FUZZ_MODELS_DEFINITION "{\"${model}\",${row},${rx}},")
endforeach()
set(ZORLA_FUZZ_MODELS_DEFINITION "FUZZ_MODELS=${ZORLA_FUZZ_MODELS_DEFINITION}")
