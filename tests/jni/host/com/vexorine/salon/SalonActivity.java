package com.vexorine.salon;

import com.vexorine.host.HostCalls;

/** The host activity class: the rewarded video, and its cache report back to the game. */
public class SalonActivity {
    public static void showCBRewardJNI() {
        HostCalls.record("activity");
    }

    /** Whether a rewarded video is cached, and how many; delivered to the game's thread by the library. */
    public static native void cacheRewardDone(boolean done, int count);
}
