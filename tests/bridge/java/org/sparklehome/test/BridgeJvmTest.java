// Runs the game inside this Java VM with HostActivity as its host and checks both directions
// of the bridge. Usage: BridgeJvmTest full|without-openURL ASSET_DIR
package org.sparklehome.test;

import java.io.DataInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

import org.sparklehome.game.HostActivity;

public final class BridgeJvmTest {
    private static int passed = 0;
    private static int failed = 0;

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    private static List<String> log() { return Arrays.asList(GameDriver.takeLog()); }

    private static List<String> callsOf(Runnable action) {
        HostActivity.calls.clear();
        action.run();
        return List.copyOf(HostActivity.calls);
    }

    // Width and height from a PNG's header; null when the file is not a PNG.
    private static int[] pngSize(Path file) throws IOException {
        try (InputStream in = Files.newInputStream(file); DataInputStream data = new DataInputStream(in)) {
            byte[] head = new byte[16];
            data.readFully(head);
            if ((head[0] & 0xff) != 0x89 || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return null;
            return new int[] {data.readInt(), data.readInt()};
        }
    }

    // Every operation reaches its host method with its argument, in the engine's thread.
    private static void hostCalls() {
        final Thread engine = Thread.currentThread();
        String[][] table = {
            {"openURL", null, "openURL"},
            {"openRateUs", null, "openRateUs"},
            {"openOtherGame", null, "openOtherGame"},
            {"openNewGame", null, "openNewGame"},
            {"ShowFullScreenAd", null, "ShowFullScreenAd"},
            {"ShowRewardedVideo", null, "ShowRewardedVideo"},
            {"saveToGallary", "saveImage.png", "saveToGallary:saveImage.png"},
        };
        HostActivity.probe = call -> check(Thread.currentThread() == engine, call + " runs in the engine's thread");
        for (String[] row : table) {
            List<String> calls = callsOf(() -> GameDriver.bridge(row[0], row[1]));
            check(calls.equals(List.of(row[2])), row[0] + " reaches " + row[2] + ", got " + calls);
        }
    }

    private static void rewardedVideoIsMarkedOpenFirst() {
        HostActivity.callSetRewardedVideoClosed(true);
        check(GameDriver.checkRewardedVideoClosed(), "a closed report on the engine's thread applies at once");
        boolean[] storedAtCall = {true};
        HostActivity.probe = call -> storedAtCall[0] = GameDriver.storedBool("isVideoClosed");
        GameDriver.bridge("ShowRewardedVideo", null);
        check(!storedAtCall[0], "\"isVideoClosed\" is false before ShowRewardedVideo is asked");
        HostActivity.probe = call -> {};
    }

    private static void sharePicture() throws IOException {
        Path picture = Path.of(GameDriver.writablePath(), "imageNameToSave.png");
        int[][] sizeAtShare = {null};
        HostActivity.probe = call -> {
            try {
                sizeAtShare[0] = pngSize(picture);
            } catch (IOException e) {
                sizeAtShare[0] = null;
            }
        };
        log();
        List<String> calls = callsOf(() -> GameDriver.bridge("openShareDialog", null));
        HostActivity.probe = call -> {};
        check(calls.equals(List.of("openShare")), "openShareDialog calls openShare, got " + calls);
        check(sizeAtShare[0] != null && sizeAtShare[0][0] == 1024 && sizeAtShare[0][1] == 768,
              "openShare finds a 1024 x 768 PNG at " + picture);
        check(log().contains(picture.toString()), "the share picture's path is logged");
    }

    private static void bannerLoaded() {
        log();
        HostActivity.callScaleMyView(true);
        List<String> lines = log();
        check(lines.contains("RESULT == 1"), "callScaleMyView(true) logs RESULT == 1, got " + lines);
        check(lines.contains("Ratio : 0.902344"), "the wide landscape ratio is logged, got " + lines);
        check(GameDriver.storedFloat("AdScaleRatio") == 0.90234375f, "AdScaleRatio holds the ratio");
        check(GameDriver.storedBool("isAdLoaded"), "isAdLoaded is stored");
        GameDriver.step(31);
        check(GameDriver.sceneScaleY() == 0.90234375f && GameDriver.sceneScaleX() == 1.0f,
              "the running scene is squeezed to the ratio, got " + GameDriver.sceneScaleX() + " x "
                  + GameDriver.sceneScaleY());
    }

    // A report from another Java thread waits for the engine's next frame.
    private static void reportsFromAnotherThread() throws InterruptedException {
        GameDriver.bridge("ShowRewardedVideo", null);
        log();
        Thread ui = new Thread(() -> {
            HostActivity.callSetRewardedVideoClosed(true);
            HostActivity.callScaleMyView(false);
        });
        ui.start();
        ui.join();
        check(!GameDriver.checkRewardedVideoClosed(), "a report from another thread is not applied at once");
        check(log().isEmpty(), "nor logged before the next frame");
        GameDriver.step(1);
        check(GameDriver.checkRewardedVideoClosed(), "it is applied at the next frame");
        List<String> lines = log();
        int closed = lines.indexOf("RESULT == 1"), banner = lines.indexOf("RESULT == 0");
        check(closed >= 0 && banner > closed, "both reports are logged, in order, got " + lines);
    }

    // A host method that throws must not leave the exception pending for the next call.
    private static void throwingHostMethod() {
        HostActivity.probe = call -> {
            if (call.equals("openNewGame")) throw new IllegalStateException("host failure");
        };
        callsOf(() -> GameDriver.bridge("openNewGame", null));
        List<String> calls = callsOf(() -> GameDriver.bridge("openOtherGame", null));
        HostActivity.probe = call -> {};
        check(calls.equals(List.of("openOtherGame")), "a call after a throwing host method works, got " + calls);
    }

    private static void missingOpenURL() {
        List<String> calls = callsOf(() -> GameDriver.bridge("openURL", null));
        check(calls.isEmpty(), "openURL is skipped when the host lacks it");
        calls = callsOf(() -> {
            GameDriver.bridge("openRateUs", null);
            GameDriver.bridge("saveToGallary", "saveImage.png");
            GameDriver.bridge("openURL", null);
            GameDriver.bridge("ShowFullScreenAd", null);
        });
        check(calls.equals(List.of("openRateUs", "saveToGallary:saveImage.png", "ShowFullScreenAd")),
              "later calls still work, got " + calls);
    }

    private static void deleteTree(Path dir) throws IOException {
        try (Stream<Path> paths = Files.walk(dir)) {
            for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.delete(p);
        }
    }

    public static void main(String[] args) throws Exception {
        if (args.length < 2) {
            System.out.println("usage: BridgeJvmTest full|without-openURL ASSET_DIR");
            System.exit(2);
        }
        System.loadLibrary("sparklehome_jni");
        Path data = Files.createTempDirectory("sparkle-jvm-");
        try {
            GameDriver.start(1024, 768, data.toString(), args[1]);
            check(log().contains("sparkle_app_init"), "the start-up hook logs its name");
            if (args[0].equals("without-openURL")) {
                missingOpenURL();
            } else {
                hostCalls();
                rewardedVideoIsMarkedOpenFirst();
                sharePicture();
                bannerLoaded();
                reportsFromAnotherThread();
                throwingHostMethod();
            }
            GameDriver.stop();
        } finally {
            deleteTree(data);
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
