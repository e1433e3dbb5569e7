package com.vexorine.jnitest;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/** One state dump of the library, read from the Java side: the game's state and the scene tree. */
final class Dump {
    private final Map<String, Object> root;

    @SuppressWarnings("unchecked")
    Dump(String json) {
        root = (Map<String, Object>) Json.parse(json);
    }

    double time() {
        return ((Double) root.get("time"));
    }

    /** The room host's house, or -1 while there is none. */
    int house() {
        Object h = root.get("house");
        return h instanceof Double ? ((Double) h).intValue() : -1;
    }

    /** A field of "state" (GameData and the shared statics), or null when the dump has no such entry. */
    Object state(String name) {
        Object state = root.get("state");
        return state instanceof Map ? ((Map<?, ?>) state).get(name) : null;
    }

    @SuppressWarnings("unchecked")
    List<String> warnings() {
        return (List<String>) root.get("warnings");
    }

    @SuppressWarnings("unchecked")
    private static List<Map<String, Object>> children(Map<String, Object> node) {
        return (List<Map<String, Object>>) node.get("children");
    }

    @SuppressWarnings("unchecked")
    private Map<String, Object> scene() {
        return (Map<String, Object>) root.get("scene");
    }

    private static double number(Object o) {
        return ((Double) o);
    }

    // Visible nodes in drawing order: children with negative z before their parent, the rest after.
    private static void visible(Map<String, Object> node, List<Map<String, Object>> out) {
        if (!Boolean.TRUE.equals(node.get("visible"))) return;
        List<Map<String, Object>> kids = children(node);
        int i = 0;
        for (; i < kids.size() && number(kids.get(i).get("z")) < 0; ++i) visible(kids.get(i), out);
        out.add(node);
        for (; i < kids.size(); ++i) visible(kids.get(i), out);
    }

    /**
     * The centre of the world box of the first visible node named name or, when none is, showing the
     * image name; null when there is none (the runner's tapnode rule).
     */
    float[] centreOf(String name) {
        List<Map<String, Object>> nodes = new ArrayList<>();
        if (scene() != null) visible(scene(), nodes);
        Map<String, Object> pick = null;
        for (Map<String, Object> n : nodes) {
            if (name.equals(n.get("name"))) {
                pick = n;
                break;
            }
        }
        if (pick == null) {
            for (Map<String, Object> n : nodes) {
                if (name.equals(n.get("image"))) {
                    pick = n;
                    break;
                }
            }
        }
        if (pick == null) return null;
        List<?> world = (List<?>) pick.get("world");
        return new float[] {(float) ((number(world.get(0)) + number(world.get(2))) / 2),
                            (float) ((number(world.get(1)) + number(world.get(3))) / 2)};
    }

    /** The position of the first node with this tag anywhere in the tree, or null. */
    float[] positionOfTag(int tag) {
        Map<String, Object> n = scene() == null ? null : findTag(scene(), tag);
        if (n == null) return null;
        List<?> p = (List<?>) n.get("position");
        return new float[] {(float) number(p.get(0)), (float) number(p.get(1))};
    }

    private static Map<String, Object> findTag(Map<String, Object> node, int tag) {
        if (number(node.get("tag")) == tag) return node;
        for (Map<String, Object> child : children(node)) {
            Map<String, Object> found = findTag(child, tag);
            if (found != null) return found;
        }
        return null;
    }
}
