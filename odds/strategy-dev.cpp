#include "Chart.h"
#include "ChartEval.h"
#include "GameOdds.h"
#include <chrono>
#include <cstdio>
using namespace odds;
int main(int argc, char** argv) {
  PayRules rules;
  if (argc > 2) { std::string e; rules.payouts = *ParsePayouts("800,50,25,9,6,4,3,2,1", e); rules.minPair = 9; }
  auto t0 = std::chrono::steady_clock::now();
  Chart chart = ReadChartFile(argv[1], rules);
  auto f = EvaluateChart(chart, rules, 2);
  auto t1 = std::chrono::steady_clock::now();
  printf("return %.8f optimal %.8f  %.1f ms\n", f.Return(), f.OptimalReturn(), std::chrono::duration<double,std::milli>(t1-t0).count());
  for (int i = 0; i < chart.RuleCount(); ++i) printf("%2d %-50s %8lld %8lld %.6f\n", i+1, chart.RuleText(i).c_str(), (long long)f.lines[i].decides, (long long)f.lines[i].mistakes, f.Cost(i));
}
