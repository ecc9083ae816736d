#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Common/ClientExitStatus.h"

// Each case: the outcomes of the connection attempts in order ('+' worked,
// '-' failed) and the status of a run that then ends with loop status 0.
TEST(ClientExitStatus, TheLastConnectionAttemptDecides) {
  const struct {
    std::string attempts;
    int status;
  } cases[] = {
      {"", 0},
      {"+", 0},
      {"-", ClientExitStatus::kFailedStart},
      {"-+", 0},
      {"+-", ClientExitStatus::kFailedStart},
      {"--", ClientExitStatus::kFailedStart},
  };
  for (const auto &c : cases) {
    ClientExitStatus exit;
    for (const char outcome : c.attempts) {
      const auto step = exit.watch([outcome] {
        if (outcome == '-') throw std::runtime_error("archivio danneggiato");
      });
      if (outcome == '-')
        EXPECT_THROW(step(), std::runtime_error) << c.attempts;
      else
        EXPECT_NO_THROW(step()) << c.attempts;
    }
    EXPECT_EQ(exit.status(0), c.status) << c.attempts;
  }
  ClientExitStatus worked;
  worked.watch([] {})();
  EXPECT_EQ(worked.status(3), 3);
}
