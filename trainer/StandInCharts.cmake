# TEMPORARY STAND-IN for the chart engine's build-time charts: writes placeholder charts in the
# stand-in rule language (ChartStandIn.cpp) and JSON files of the agreed shape into DIR. Their
# figures are placeholders, not computed. Delete with ChartStandIn.cpp when odds/ makes the charts.
# Usage: cmake -DDIR=<folder> -P StandInCharts.cmake
set(beginner_rules "straight or better" "four of a kind" "three of a kind" "two pair" "pair"
                   "discard everything")
set(intermediate_rules "straight or better" "four of a kind" "three of a kind" "two pair"
                       "four to a flush" "pair" "discard everything")
set(expert_rules "straight or better" "four of a kind" "three of a kind" "two pair" "four to a flush"
                 "pair" "highest card")
file(MAKE_DIRECTORY "${DIR}")
foreach(tier beginner intermediate expert)
  set(chart "# ${tier} chart (placeholder, stand-in engine)\n")
  set(lines "")
  set(n 0)
  foreach(rule IN LISTS ${tier}_rules)
    math(EXPR n "${n} + 1")
    string(APPEND chart "${rule}\n")
    if(lines)
      string(APPEND lines ",\n")
    endif()
    string(APPEND lines "    {\"line\": ${n}, \"rule\": \"${rule}\", \"decides\": 0, \"mistakes\": 0, \"cost\": 0}")
  endforeach()
  file(WRITE "${DIR}/${tier}.chart" "${chart}")
  file(WRITE "${DIR}/${tier}.json" "{ \"pays\": [500,200,100,60,40,20,10,4,1], \"min_pair\": \"2\", \"tier\": \"${tier}\",
  \"return\": 0, \"return_fraction\": {\"numerator\": \"0\", \"denominator\": \"1\"}, \"return_percent\": 0,
  \"optimal_return\": 3.67686558, \"loss\": 3.67686558,
  \"lines\": [\n${lines}\n  ] }\n")
endforeach()
