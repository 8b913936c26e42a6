/*
 * Edits one line of text at a caret and draws both. Characters and keys change the text and the
 * caret index, and SetCaret turns that index into the pixel position that Draw uses later, so a
 * change to the text before the caret must be followed by a call to it. The font and the caret are
 * set by Load, which is why their uses test for null.
 */
#include "WidgetEdit.h"

#include "frame/ColorScope.h"
#include "frame/Log.h"
#include "frame/OpenGLClass.h"
#include "frame/UntexturedScope.h"
#include "frame/VirtualKey.h"
#include "resources/Font.h"
#include "resources/ResourceManagerClass.h"
#include "resources/Texture.h"

namespace Engine
{

WidgetEdit::WidgetEdit(const std::string& name) : Widget(name) {}

WidgetEdit::~WidgetEdit() = default;

void WidgetEdit::OnMouseMove(const Point& point)
{
    static_cast<void>(point);
    Hover = true;
}

bool WidgetEdit::HitTestDown(const Point& point, int button)
{
    static_cast<void>(point);
    static_cast<void>(button);
    return Hover;
}

void WidgetEdit::OnFocus()
{
    Focused = true;
    if (EditCaret)
        EditCaret->Show();
}

void WidgetEdit::OnFocusLost()
{
    Focused = false;
    if (EditCaret)
        EditCaret->Hide();
}

// Expects an index from 0 to the text's length, which its callers ensure.
void WidgetEdit::SetCaret(int index)
{
    CaretPos = index;
    if (TextFont != nullptr)
    {
        // Measured without kerning because Draw draws the text that way; otherwise the caret would
        // drift from the letters. Kerning is on again afterwards.
        TextFont->SetKerning(false);
        CaretX = TextFont->Measure(Text.substr(0, static_cast<std::size_t>(index)));
        TextFont->SetKerning(true);
    }
    if (EditCaret)
        EditCaret->Show();
}

void WidgetEdit::OnChar(int character)
{
    if (TextFont == nullptr)
        return;
    if (!TextFont->HasChar(character))
    {
        Log.Error("Typed char '" + IntToString(character) + "' does not exist in font '" +
                  TextFont->GetName() + "'!");
        return;
    }
    // With "ac" and the caret at 1, typing b gives "abc" and the caret at 2.
    Text.insert(Text.begin() + CaretPos, static_cast<char16_t>(character));
    SetCaret(CaretPos + 1);
}

void WidgetEdit::OnKeyDown(int key)
{
    const int length = static_cast<int>(Text.size());
    switch (key)
    {
    case VirtualKey::Back:
        if (CaretPos > 0 && CaretPos <= length)
        {
            Text.erase(static_cast<std::size_t>(CaretPos - 1), 1);
            SetCaret(CaretPos - 1);
        }
        break;
    case VirtualKey::End:
        if (CaretPos < length)
            SetCaret(length);
        break;
    case VirtualKey::Home:
        if (CaretPos > 0)
            SetCaret(0);
        break;
    case VirtualKey::Left:
        if (CaretPos > 0)
            SetCaret(CaretPos - 1);
        break;
    case VirtualKey::Right:
        if (CaretPos < length)
            SetCaret(CaretPos + 1);
        break;
    case VirtualKey::Delete:
        if (CaretPos >= 0 && CaretPos < length)
        {
            // The text before the caret is unchanged, so its pixel position still holds and only
            // the blink restarts.
            Text.erase(static_cast<std::size_t>(CaretPos), 1);
            if (EditCaret)
                EditCaret->Show();
        }
        break;
    default:
        break;
    }
}

void WidgetEdit::Update(float time)
{
    if (EditCaret)
        EditCaret->Update(time);
}

WidgetMessage WidgetEdit::GetProperty(const WidgetMessage& message)
{
    if (message.Name == "Text")
        return WidgetMessage("Text", Text);
    return WidgetMessage();
}

void WidgetEdit::Draw()
{
    {
        // The inner block ends the untextured state before the text and the caret, which are drawn
        // from textures.
        const ColorScope tint(Color);
        const UntexturedScope untextured;
        DrawQuad(Rect(0, 0, Size.x, Size.y));
    }

    if (TextFont != nullptr)
    {
        const ColorScope tint(Engine::Color(0, 0, 0, 255));
        TextFont->Bind();
        TextFont->SetKerning(false);
        TextFont->Draw(Text, 0, 0);
        TextFont->SetKerning(true);
    }

    // Update advances the caret without the focus too, so this test, not Hide alone, keeps it off.
    if (Focused && EditCaret)
        EditCaret->Draw(CaretX);
}

void WidgetEdit::Load(const TiXmlElement* element)
{
    Widget::Load(element);
    EditCaret = std::make_unique<Caret>(GetTexture("edit_caret"));
    TextFont = GetFont("Tahoma14");
}

} // namespace Engine
