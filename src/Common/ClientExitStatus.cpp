#include "Common/ClientExitStatus.h"

std::function<void()> ClientExitStatus::watch(std::function<void()> connect) {
  return [this, connect = std::move(connect)] {
    failed_ = true;
    connect();
    failed_ = false;
  };
}
