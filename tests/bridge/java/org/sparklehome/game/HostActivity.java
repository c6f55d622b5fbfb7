// A stand-in for the game's Android host activity: every static method the game calls, each
// noting the call, and the two native methods the host calls back through.
package org.sparklehome.game;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.function.Consumer;

public final class HostActivity {
    private HostActivity() {}

    // "method" or "method:argument", in call order.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    // Runs inside each call, while the game waits for it.
    public static volatile Consumer<String> probe = call -> {};

    private static void note(String call) {
        calls.add(call);
        probe.accept(call);
    }

    public static void openURL() { note("openURL"); }
    public static void openRateUs() { note("openRateUs"); }
    public static void openOtherGame() { note("openOtherGame"); }
    public static void openNewGame() { note("openNewGame"); }
    public static void ShowFullScreenAd() { note("ShowFullScreenAd"); }
    public static void ShowRewardedVideo() { note("ShowRewardedVideo"); }
    public static void openShare() { note("openShare"); }
    public static void saveToGallary(String fileName) { note("saveToGallary:" + fileName); }

    public static native void callScaleMyView(boolean loaded);
    public static native void callSetRewardedVideoClosed(boolean closed);
}
