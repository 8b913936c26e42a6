#pragma once

namespace Zorvane
{

// The fixed-step loop behind ZvEngine::Run. Updates run on a fixed step of 1/rate seconds of the
// host's clock, counted from the start of Run; a frame that comes late runs the updates it
// missed, at most MaxStepsPerFrame of them, and the rest of the backlog is dropped so that a
// long stall does not turn into a burst of updates. Every pass renders one frame.
class FrameLoop
{
public:
    class Host
    {
    public:
        virtual double Now() = 0;        // seconds, monotonic
        virtual void PumpMessages() = 0; // delivers pending input as messages
        virtual bool Quitting() = 0;     // checked after every call into the host
        virtual void Update() = 0;       // one fixed step
        virtual void Idle() = 0;         // once per pass, after the updates
        virtual void Render() = 0;       // draws and presents one frame

    protected:
        ~Host() = default;
    };

    explicit FrameLoop(int rate);

    // Runs passes until the host quits.
    void Run(Host& host);

    // The scheduling alone: starts the clock at `now`, then tells how many updates are due at
    // each later `now`.
    void Start(double now);
    int StepsDue(double now);

    int Rate() const { return UpdateRate; }
    int MaxStepsPerFrame() const { return MaxSteps; }

private:
    int UpdateRate;
    int MaxSteps;
    double Origin = 0;
    long long StepsCounted = 0;
};

} // namespace Zorvane
