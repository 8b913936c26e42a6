#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport
{

// Runs the checks as they would run for an ordinary user: directly when the tests are not run by
// the superuser; otherwise in a child process that has become the unprivileged user "nobody"
// (65534), for a refusal the superuser would override (a folder without write permission). The
// child's failures are printed by the child and fail the calling test through its exit status.
inline void AsUnprivilegedUser(const std::function<void()>& checks)
{
    if (geteuid() != 0)
    {
        checks();
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        checks();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run as \"nobody\" failed: " << status;
}

} // namespace TestSupport
