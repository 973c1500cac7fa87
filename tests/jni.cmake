# The JVM test: the game's JNI library in a real JVM whose Java classes of the shell's names answer its calls and
# call its entry points from Java threads. The test's own native door (frames, questions) is a library of its own
# linked against the game's, so the game's library is tested as shipped.
if(TARGET lumifrax_jni)
  find_program(JAVA java HINTS ${LUMIFRAX_JAVA_HOME}/bin REQUIRED)

  file(GLOB_RECURSE JNI_TEST_JAVA CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/java/*.java)
  set(JNI_TEST_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/java-classes)
  add_custom_command(
    OUTPUT ${JNI_TEST_CLASSES}/.compiled
    COMMAND ${CMAKE_COMMAND} -E make_directory ${JNI_TEST_CLASSES}
    COMMAND ${JAVAC} -encoding UTF-8 -Xlint:all -Werror -d ${JNI_TEST_CLASSES} ${JNI_TEST_JAVA}
    COMMAND ${CMAKE_COMMAND} -E touch ${JNI_TEST_CLASSES}/.compiled
    DEPENDS ${JNI_TEST_JAVA}
    COMMENT "Compiling the JVM test's Java classes"
    VERBATIM)
  add_custom_target(jni_test_classes DEPENDS ${JNI_TEST_CLASSES}/.compiled)

  add_library(lumifrax_jni_test_support SHARED ${CMAKE_CURRENT_SOURCE_DIR}/java/native/JniTestSupport.cpp)
  target_include_directories(lumifrax_jni_test_support PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/Classes
    ${LUMIFRAX_JAVA_HOME}/include ${LUMIFRAX_JAVA_HOME}/include/linux)
  target_link_libraries(lumifrax_jni_test_support PRIVATE lumifrax_jni JsonCpp::JsonCpp)
  # Built with the test binary, so building only lumifrax_tests (as the sanitizer runs do) is enough.
  add_dependencies(lumifrax_tests lumifrax_jni_test_support jni_test_classes)

  set(JNI_TEST_ENV)
  if(LUMIFRAX_SANITIZE MATCHES "thread")
    # The thread sanitizer's runtime too must come first. The JVM's own internals are not ours to judge.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libtsan.so
                    OUTPUT_VARIABLE TSAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND JNI_TEST_ENV "LD_PRELOAD=${TSAN_RUNTIME}"
         "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/java/tsan-jvm.supp")
  elseif(LUMIFRAX_SANITIZE MATCHES "address")
    # A sanitizer runtime must be in the process before the instrumented library is loaded. The JVM turns its own
    # faults (null checks, stack banging) into exceptions through SIGSEGV, and leaks by design.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND JNI_TEST_ENV "LD_PRELOAD=${ASAN_RUNTIME}"
         "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:detect_stack_use_after_return=0")
  endif()

  add_test(NAME JniBridge.JvmCallsTheEntryPointsFromItsThreads
    COMMAND ${CMAKE_COMMAND} -E env ${JNI_TEST_ENV}
      ${JAVA} -Xcheck:jni
        "-Djava.library.path=$<TARGET_FILE_DIR:lumifrax_jni>:$<TARGET_FILE_DIR:lumifrax_jni_test_support>"
        -cp ${JNI_TEST_CLASSES} com.zelk.quillotop.TestDriver ${LUMIFRAX_ASSETS_DIR})
  set_tests_properties(JniBridge.JvmCallsTheEntryPointsFromItsThreads PROPERTIES TIMEOUT 120)
endif()
