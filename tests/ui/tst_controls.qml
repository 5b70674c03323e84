import QtQuick
import QtTest
import Tavuri.Components

TestCase {
    id: test
    name: "Controls"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: primary; PrimaryButton { text: "Install" } }
    Component { id: quiet; QuietButton { text: "Later" } }
    Component {
        id: tabRow
        Row {
            property alias before: beforeButton
            property alias disabled: disabledButton
            property alias after: afterButton
            QuietButton { id: beforeButton; text: "Later" }
            PrimaryButton { id: disabledButton; text: "Install"; enabled: false }
            QuietButton { id: afterButton; text: "Cancel" }
        }
    }
    Component { id: nav; NavItem { text: "Updates"; symbol: "arrow.down.circle" } }
    Component { id: bar; Item { width: 200; height: 4; property alias bar: inner; ProgressBar { id: inner; width: parent.width } } }
    Component { id: card; HoverCard { width: 200; height: 100; Text { text: "Card" } } }
    Component {
        id: tapCard
        HoverCard {
            property int taps: 0
            width: 200; height: 100
            title: "Cutter"
            tappable: true
            onTap: taps++
            Text { text: "Card" }
        }
    }
    SignalSpy { id: clicks; signalName: "clicked" }
    SignalSpy { id: taps; signalName: "tap" }

    function findNamed(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function fuzzyColour(actual, expected, message) {
        fuzzyCompare(actual.r, expected.r, 0.002, message + " red")
        fuzzyCompare(actual.g, expected.g, 0.002, message + " green")
        fuzzyCompare(actual.b, expected.b, 0.002, message + " blue")
        fuzzyCompare(actual.a, expected.a, 0.002, message + " alpha")
    }

    function init() {
        mouseMove(test, 399, 299)
        clicks.clear()
    }

    function test_progress_fill_data() {
        return [
            { tag: "0", value: 0, fill: 6 },
            { tag: "0.01 stays a dot", value: 0.01, fill: 6 },
            { tag: "0.5 of 200", value: 0.5, fill: 100 },
            { tag: "1 fills the track", value: 1, fill: 200 },
        ]
    }
    function test_progress_fill(data) {
        const holder = createTemporaryObject(bar, test)
        holder.bar.value = data.value
        const fill = findNamed(holder.bar, "fill")
        tryCompare(fill, "width", data.fill)
        compare(fill.x, 0)
        compare(holder.bar.height, 4)
    }

    function test_badge_data() {
        return [
            { tag: "0", badge: 0, shown: false, text: "" },
            { tag: "negative", badge: -3, shown: false, text: "" },
            { tag: "1", badge: 1, shown: true, text: "1" },
            { tag: "12", badge: 12, shown: true, text: "12" },
            { tag: "no grouping", badge: 1200, shown: true, text: "1200" },
        ]
    }
    function test_badge(data) {
        const item = createTemporaryObject(nav, test, { badge: data.badge })
        const badge = findNamed(item, "badge")
        compare(badge.visible, data.shown)
        if (data.shown) {
            compare(findNamed(item, "badgeText").text, data.text)
            fuzzyColour(badge.color, Theme.signal, "capsule")
            compare(badge.radius, badge.height / 2)
        }
    }

    function test_nav_colours() {
        const item = createTemporaryObject(nav, test, { selected: false })
        const title = findNamed(item, "title")
        const tint = findNamed(item, "tint")
        tryCompare(title.color, "a", 0.6, 1000)
        compare(tint.color.a, 0)
        mouseMove(item, 5, 5)
        tryVerify(() => Math.abs(title.color.a - 0.95) < 0.003, 1000)
        tryVerify(() => Math.abs(tint.color.a - 0.06) < 0.003, 1000)
        item.selected = true
        tryVerify(() => Math.abs(tint.color.a - 0.12) < 0.003, 1000)
        tryVerify(() => Math.abs(title.color.a - 1) < 0.003, 1000)
    }

    function test_disabled_primary_stays_paper() {
        const button = createTemporaryObject(primary, test, { enabled: false })
        clicks.target = button
        const fill = findNamed(button, "fill")
        compare(button.opacity, 0.35)
        mouseMove(button, 5, 5)
        wait(200)
        fuzzyColour(fill.color, Theme.paper, "disabled under the pointer")
        mouseClick(button)
        compare(clicks.count, 0)
    }

    function test_tab_skips_disabled_primary() {
        const row = createTemporaryObject(tabRow, test)
        row.before.forceActiveFocus(Qt.TabFocusReason)
        verify(row.before.activeFocus)
        keyClick(Qt.Key_Tab)
        verify(!row.disabled.activeFocus, "the disabled button takes no focus")
        verify(row.after.activeFocus, "Tab goes on to the next button")
    }

    function test_primary_hover_turns_bone() {
        const button = createTemporaryObject(primary, test)
        const fill = findNamed(button, "fill")
        fuzzyColour(fill.color, Theme.paper, "at rest")
        mouseMove(button, 5, 5)
        tryVerify(() => Math.abs(fill.color.b - Theme.bone.b) < 0.003, 1000)
        compare(button.opacity, 1)
    }

    function test_disabled_quiet_stays_graphite() {
        const button = createTemporaryObject(quiet, test, { enabled: false })
        clicks.target = button
        const label = findNamed(button, "label")
        mouseMove(button, 3, 3)
        wait(50)
        fuzzyColour(label.color, Theme.graphite, "disabled under the pointer")
        compare(label.opacity, 0.4)
        mouseClick(button)
        compare(clicks.count, 0)
    }

    function test_quiet_hover_is_immediate() {
        const button = createTemporaryObject(quiet, test)
        const label = findNamed(button, "label")
        fuzzyColour(label.color, Theme.graphite, "at rest")
        mouseMove(button, 3, 3)
        fuzzyColour(label.color, Theme.paper, "hovered")
    }

    function test_press_scale_data() {
        return [
            { tag: "primary", component: primary, scale: 0.96 },
            { tag: "nav item", component: nav, scale: 0.96 },
            { tag: "quiet", component: quiet, scale: 1 },
        ]
    }
    function test_press_scale(data) {
        const button = createTemporaryObject(data.component, test)
        clicks.target = button
        mousePress(button, 4, 4)
        tryCompare(button.contentItem, "scale", data.scale, 1000)
        mouseRelease(button, 4, 4)
        tryCompare(button.contentItem, "scale", 1, 1000)
        compare(clicks.count, 1)
    }

    function test_keyboard_data() {
        return [
            { tag: "primary, space", component: primary, key: Qt.Key_Space },
            { tag: "primary, return", component: primary, key: Qt.Key_Return },
            { tag: "quiet, enter", component: quiet, key: Qt.Key_Enter },
            { tag: "nav, space", component: nav, key: Qt.Key_Space },
        ]
    }
    function test_keyboard(data) {
        const before = createTemporaryObject(quiet, test, { text: "Before" })
        const button = createTemporaryObject(data.component, test, { y: 100 })
        clicks.target = button
        before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(button.activeFocus, "Tab reaches the button")
        verify(button.visualFocus, "keyboard focus is shown")
        keyClick(data.key)
        compare(clicks.count, 1)
        compare(button.Accessible.name, button.text)
    }

    function test_card_without_tap_does_not_lift() {
        const item = createTemporaryObject(card, test)
        const background = findNamed(item, "card")
        mouseMove(item, 100, 50)
        tryVerify(() => Math.abs(background.color.r - 0.125) < 0.003, 1000)
        tryVerify(() => Math.abs(background.border.color.a - 0.28) < 0.003, 1000)
        wait(200)
        compare(item.liftScale, 1)
        compare(background.width, 200)
        compare(background.y, 0)
        taps.target = item
        taps.clear()
        mouseClick(item, 100, 50)
        verify(!item.activeFocusOnTab)
        item.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(taps.count, 0)
    }

    function test_card_with_tap_lifts_and_taps() {
        const item = createTemporaryObject(tapCard, test)
        const background = findNamed(item, "card")
        fuzzyCompare(background.color.r, 0.095, 0.003)
        compare(background.radius, 14)
        mouseMove(item, 100, 50)
        // Compared exactly: a fuzzy compare of the scale passes a frame before the lift has ended.
        tryVerify(() => item.lift === 1, 1000)
        tryCompare(item, "liftScale", 1.01, 1000)
        // Scaled about the centre and raised by 1.
        fuzzyCompare(background.width, 202, 1e-9)
        fuzzyCompare(background.height, 101, 1e-9)
        fuzzyCompare(background.x, -1, 1e-9)
        fuzzyCompare(background.y, -1.5, 1e-9)
        mouseClick(item, 195, 95) // inside the inset: the whole card is the hit area
        compare(item.taps, 1)
        item.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        compare(item.taps, 3)
        compare(item.Accessible.name, "Cutter")
        mouseMove(test, 399, 299)
        tryCompare(item, "liftScale", 1, 1000)
    }
}
