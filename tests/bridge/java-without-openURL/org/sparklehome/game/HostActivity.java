// A host activity that lacks "openURL": the game must skip that call and go on working.
package org.sparklehome.game;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.function.Consumer;

public final class HostActivity {
    private HostActivity() {}

    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    public static volatile Consumer<String> probe = call -> {};

    private static void note(String call) {
        calls.add(call);
        probe.accept(call);
    }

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
