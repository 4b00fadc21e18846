#pragma once
// A handler of the program that blocks (Sleep) keeps the window system answered: pings, exposes
// and drawing go on, but nothing of the program runs. Input waits in the toolkit's queue; the
// layer's posted messages and timers wait here. Once a loop of the thread is back, the input
// that waited is delivered in order, with its mouse moves folded into one move to where the
// pointer then stands, and after it what waited here.
#include <functional>

class QObject;

class BlockingWait {
public:
    // While one exists, a handler blocks.
    BlockingWait();
    ~BlockingWait();
    BlockingWait(const BlockingWait&) = delete;
    BlockingWait& operator=(const BlockingWait&) = delete;

    static bool Active();
    // Runs the call once no handler blocks and the input that waited has been delivered,
    // unless the context (which must be given) has gone by then.
    static void RunAfter(QObject* context, std::function<void()> call);

    // True from a wait until the input that waited meanwhile has been delivered: a window that
    // is enabled in between, by the handler that blocked or by the handlers of that input, must
    // still refuse that input, aimed at it while it was disabled.
    static bool InputWaits();
    // Enables the widget once the input that waited has been delivered.
    static void EnableAfterInput(QObject* widget, std::function<void()> enable);
    // A disable in between wins over an enable still waiting.
    static void CancelEnable(QObject* widget);

    // True while the input that waited is delivered: a mouse move is then dropped and noted,
    // and one move to the pointer's place follows.
    static bool FoldMove();
};
