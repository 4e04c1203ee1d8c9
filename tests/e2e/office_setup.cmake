# Included by the office tests: the tutorial is done.
foreach(step RANGE 5)
  store(out prefs set arrow${step} int 1)
endforeach()
