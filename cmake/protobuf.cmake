# cragwander_protos(NAME FOLDER)
#
# Makes the library of the types that the .proto files in a folder describe; FOLDER/x.proto is
# included as "FOLDER/x.pb.h". It is shared so that every type registers itself, named or not.
# The files are left in NAME_PROTOS.
function(cragwander_protos name folder)
  file(GLOB protos CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.proto)
  set(out ${CMAKE_BINARY_DIR}/generated/${name})
  file(MAKE_DIRECTORY ${out})
  add_library(${name} SHARED)
  foreach(proto IN LISTS protos)
    string(REGEX REPLACE "\\.proto$" ".pb" stem ${out}/${proto})
    add_custom_command(OUTPUT ${stem}.cc ${stem}.h
      COMMAND protobuf::protoc --cpp_out=${out} -I . ${proto}
      DEPENDS ${CMAKE_SOURCE_DIR}/${proto}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    target_sources(${name} PRIVATE ${stem}.cc)
  endforeach()
  target_include_directories(${name} SYSTEM PUBLIC ${out})
  target_compile_options(${name} PRIVATE -w)
  target_link_libraries(${name} PUBLIC protobuf::libprotobuf)
  set(${name}_PROTOS ${protos} PARENT_SCOPE)
endfunction()
