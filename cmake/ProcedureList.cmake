# The tables that follow from the list of procedures (ZAM_PROCEDURES): the
# descriptors of the procedure table (core) and the entry dialogs (desktop
# program). A procedure STEM has the folder src/core/procedures/STEM with
# its descriptor kStemDescriptor (STEM_descriptor.cpp) and, in the desktop
# program, its dialog kStemDialog (src/gui/procedures/STEM_dialog.cpp).

function(zam_camel_case stem out)
  string(REPLACE "_" ";" parts ${stem})
  set(result "")
  foreach(part IN LISTS parts)
    string(SUBSTRING ${part} 0 1 first)
    string(SUBSTRING ${part} 1 -1 rest)
    string(TOUPPER ${first} first)
    string(APPEND result ${first}${rest})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

set(zam_descriptor_lines "")
set(zam_descriptor_rows "")
set(zam_dialog_lines "")
set(zam_dialog_rows "")
foreach(stem IN LISTS ZAM_PROCEDURES)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/core/procedures/${stem}/${stem}_descriptor.cpp)
    message(FATAL_ERROR "ZAM_PROCEDURES: src/core/procedures/${stem}/${stem}_descriptor.cpp fehlt")
  endif()
  zam_camel_case(${stem} name)
  string(APPEND zam_descriptor_lines "extern const TProcedureDescriptor k${name}Descriptor;\n")
  string(APPEND zam_descriptor_rows "    &k${name}Descriptor,\n")
  string(APPEND zam_dialog_lines "extern const TProcedureDialog k${name}Dialog;\n")
  string(APPEND zam_dialog_rows "    &k${name}Dialog,\n")
endforeach()
set(zam_generated_note "// Generated from ZAM_PROCEDURES in CMakeLists.txt; do not edit.\n")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/procedures/procedure_list.inc
  CONTENT "${zam_generated_note}${zam_descriptor_lines}const TProcedureDescriptor* const kProcedureFolders[] = {\n${zam_descriptor_rows}};\n"
  @ONLY)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/gui/procedure_dialog_list.inc
  CONTENT "${zam_generated_note}${zam_dialog_lines}const TProcedureDialog* const kProcedureDialogs[] = {\n${zam_dialog_rows}};\n"
  @ONLY)
