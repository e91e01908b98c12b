#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// A helper program of ours run over a file the program does not trust (a
// picture, a database of an earlier installation), in a process of its own
// under limits: address space, processor time, the size of any file it
// writes, no core; and the clock, past which it is killed. Whatever the
// helper's libraries do with the file, the program only ever sees how it
// ended and the bytes it wrote on its answer channel (HelperAnswer): its
// standard output and standard error go nowhere.
class HelperProcess {
public:
    struct Limits {
        qint64 memoryBytes = 1024LL * 1024 * 1024;  // address space
        int cpuSeconds = 10;
        int clockSeconds = 20;
        qint64 fileBytes = 0;                 // largest file it may write; 0: none
        qint64 maxOutput = 16LL * 1024 * 1024;  // what it may answer
    };

    enum class End {
        Exited,        // exitCode() says how
        NotStarted,
        Crashed,       // a signal (signalNumber()), the processor limit's among them
        TimedOut,      // the clock limit: killed
        OutputTooLong  // killed
    };

    // The helper `name`: as the environment variable names it, else beside
    // the running program.
    static QString find(const char* environmentVariable, const QString& name);

    // Runs it with `input` on its standard input; returns when it has ended
    // or was killed. `waiting`, when given, is called every tenth of a second
    // meanwhile (the caller keeps its windows drawn).
    End run(const QString& program, const QStringList& arguments, const QByteArray& input, const Limits& limits,
            const std::function<void()>& waiting = {});

    // A program not ours (the sqlite3 shell) answers on its standard output,
    // which is then the answer channel; its standard error still goes nowhere.
    void setAnswerOnStandardOutput(bool on) { answerOnStandardOutput_ = on; }

    int exitCode() const { return exitCode_; }
    int signalNumber() const { return signal_; }  // what ended it when Crashed
    // What it answered, as far as it got: after a crash too.
    const QByteArray& output() const { return output_; }
    bool succeeded(End end) const { return end == End::Exited && exitCode_ == 0; }

private:
    int exitCode_ = -1;
    int signal_ = 0;
    bool answerOnStandardOutput_ = false;
    QByteArray output_;
};
