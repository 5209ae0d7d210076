# The browser test builds the web site and plays it in headless Chromium. It is not part of a
# sanitizer build: the browser's code is another compiler's, which those builds do not check.
if(NOT QUORVEL_SANITIZE)
  add_test(NAME WebSiteInBrowser COMMAND ${CMAKE_SOURCE_DIR}/tests/web/run-browser-test ${CMAKE_BINARY_DIR})
  # The first run also builds the web libraries, which takes minutes; later runs reuse them. It
  # starts first (the highest cost), holding one of the jobs, so the other tests run beside its
  # long and mostly serial build instead of after it.
  set_tests_properties(WebSiteInBrowser PROPERTIES TIMEOUT 3600 COST 10000 LABELS web)
endif()
