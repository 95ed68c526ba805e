// The page's side of the toolkit backend (see PageBridge.h), as an Emscripten JS library. It
// expects the page to hold the area #window-area and the window's scripts (PageWindow.js), with
// which it places the window there, or takes over the one the page made; at the end it sends
// the event "trainer-end" to the page.

mergeInto(LibraryManager.library, {
    $Page: {},

    page_open__deps: ['$Page'],
    page_open: function () {
        Page.window = PageWindow.of(document.getElementById('window-area'));
    },

    page_create__deps: ['$Page'],
    page_create: function (kind, parent, name, left, top, width, height, fontPixels, caption) {
        return Page.window.create(UTF8ToString(kind), parent, UTF8ToString(name),
                                  {left, top, width, height}, fontPixels, UTF8ToString(caption));
    },

    page_create_grid__deps: ['$Page'],
    page_create_grid: function (parent, name, left, top, width, height, fontPixels, sunken,
                                fixedColumns) {
        return Page.window.create('grid', parent, UTF8ToString(name), {left, top, width, height},
                                  fontPixels, '', {sunken: sunken !== 0, fixedColumns});
    },

    page_set_visible__deps: ['$Page'],
    page_set_visible: function (element, visible) {
        Page.window.setVisible(element, visible !== 0);
    },

    page_set_width__deps: ['$Page'],
    page_set_width: function (element, pixels) {
        Page.window.setWidth(element, pixels);
    },

    page_set_text__deps: ['$Page'],
    page_set_text: function (element, text) {
        Page.window.setText(element, UTF8ToString(text));
    },

    page_edit_text__deps: ['$Page', 'malloc'],
    page_edit_text: function (element) {
        return allocateUTF8(Page.window.editText(element));
    },

    page_set_read_only__deps: ['$Page'],
    page_set_read_only: function (element, readOnly) {
        Page.window.setReadOnly(element, readOnly !== 0);
    },

    page_prefer_digits__deps: ['$Page'],
    page_prefer_digits: function (element) {
        Page.window.preferDigits(element);
    },

    page_label_for__deps: ['$Page'],
    page_label_for: function (label, edit) {
        Page.window.labelFor(label, edit);
    },

    page_heading_of__deps: ['$Page'],
    page_heading_of: function (label, grid) {
        Page.window.headingOf(label, grid);
    },

    page_is_shown__deps: ['$Page'],
    page_is_shown: function (element) {
        return Page.window.isShown(element) ? 1 : 0;
    },

    page_has_focus__deps: ['$Page'],
    page_has_focus: function (element) {
        return Page.window.hasFocus(element) ? 1 : 0;
    },

    page_focus__deps: ['$Page'],
    page_focus: function (element) {
        Page.window.focus(element);
    },

    page_set_tab_order__deps: ['$Page'],
    page_set_tab_order: function (elements, count) {
        Page.window.setTabOrder(Array.from(HEAP32.subarray(elements >> 2, (elements >> 2) + count)));
    },

    page_grid_shape__deps: ['$Page'],
    page_grid_shape: function (grid, rows, columns, rowHeight, columnWidth) {
        Page.window.shapeGrid(grid, rows, columns, rowHeight, columnWidth);
    },

    page_grid_set_cell__deps: ['$Page'],
    page_grid_set_cell: function (grid, column, row, text) {
        Page.window.setCell(grid, column, row, UTF8ToString(text));
    },

    page_form_close__deps: ['$Page'],
    page_form_close: function (form) {
        Page.window.close(form);
    },

    page_wait_press__deps: ['$Page'],
    page_wait_press: function () {
        return Asyncify.handleSleep((wakeUp) => Page.window.nextPress(wakeUp));
    },

    page_show_box__deps: ['$Page'],
    page_show_box: function (caption, text, icon, yesNo) {
        const request = {caption: UTF8ToString(caption), text: UTF8ToString(text), icon,
                         yesNo: yesNo !== 0};
        return Asyncify.handleSleep((wakeUp) => Page.window.showBox(request, wakeUp));
    },

    page_end__deps: ['$Page'],
    page_end: function (failed) {
        Page.window.end(failed !== 0);
    },
});
