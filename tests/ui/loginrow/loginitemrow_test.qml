import QtQuick
import QtTest
import Tavuri.Components

TestCase {
    id: test
    name: "LoginItemRow"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Component { id: rowComponent; LoginItemRow { x: 20; y: 20; width: 200 } }
    Item { id: elsewhere; focus: true; activeFocusOnTab: true; width: 1; height: 1 }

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

    function fuzzyColour(actual, expected) {
        fuzzyCompare(actual.r, expected.r, 0.002, "red")
        fuzzyCompare(actual.g, expected.g, 0.002, "green")
        fuzzyCompare(actual.b, expected.b, 0.002, "blue")
        fuzzyCompare(actual.a, expected.a, 0.002, "alpha")
    }

    function init() {
        autostart.reset()
        autostart.setAppImage(false)
        elsewhere.forceActiveFocus()
    }

    function makeRow() {
        const row = createTemporaryObject(rowComponent, test)
        verify(row)
        return { row: row, toggle: findNamed(row, "toggle"), footnote: findNamed(row, "footnote") }
    }

    function test_click() {
        const r = makeRow()
        verify(r.toggle.enabled)
        verify(!r.toggle.checked)
        compare(r.toggle.Accessible.role, Accessible.CheckBox)
        compare(r.toggle.Accessible.name, "Open at login")
        fuzzyColour(findNamed(r.row, "label").color, Theme.faded(Theme.bone, 0.8))

        mouseClick(r.toggle)
        verify(r.toggle.checked)
        verify(autostart.enabled())
        verify(r.toggle.Accessible.checked)
        verify(!r.footnote.visible)

        mouseClick(r.toggle)
        verify(!r.toggle.checked)
        verify(!autostart.entryExists())
    }

    function test_keyboard() {
        const r = makeRow()
        keyClick(Qt.Key_Tab)
        verify(r.toggle.activeFocus)
        verify(r.toggle.visualFocus)

        keyClick(Qt.Key_Space)
        verify(r.toggle.checked)
        verify(autostart.enabled())
        keyClick(Qt.Key_Space)
        verify(!r.toggle.checked)
        verify(!autostart.enabled())
    }

    function test_failure_returns_to_the_real_state() {
        verify(autostart.block())
        const r = makeRow()
        ignoreWarning(/could not/)
        ignoreWarning(/could not change the login item/)
        mouseClick(r.toggle)
        verify(!r.toggle.checked)
        verify(r.footnote.visible)
        compare(r.footnote.text, "Could not change this. Try again, or look at Portal's entry in ~/.config/autostart.")
        fuzzyColour(r.footnote.color, Theme.graphite)
        // It wraps in the row's width (the sidebar's), not the switch's, and a screen reader
        // hears it with the switch.
        compare(r.footnote.width, 200)
        verify(r.footnote.lineCount <= 3, r.footnote.lineCount + " lines")
        compare(r.toggle.Accessible.description, r.footnote.text)
    }

    // A change made elsewhere shows the next time the row appears.
    function test_refresh_on_appearance() {
        const r = makeRow()
        verify(!r.toggle.checked)
        verify(autostart.setElsewhere(true))
        verify(!r.toggle.checked)
        r.row.visible = false
        r.row.visible = true
        verify(r.toggle.checked)

        verify(autostart.setElsewhere(false))
        r.row.visible = false
        r.row.visible = true
        verify(!r.toggle.checked)
    }

    // From a disk image the switch is disabled and only the move hint shows, even over a note.
    function test_disk_image() {
        verify(autostart.block())
        autostart.setAppImage(true)
        const r = makeRow()
        verify(!r.toggle.enabled)
        fuzzyColour(findNamed(r.row, "label").color, Theme.graphite)
        compare(r.footnote.text, "Install Portal on this computer first.")
        mouseClick(r.toggle)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Space)
        verify(!r.toggle.checked)
        compare(r.footnote.text, "Install Portal on this computer first.")
    }
}
