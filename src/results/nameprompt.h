// The results window's side of a name entry: the prompt and the name box.
#pragma once

class NamePrompt {
public:
    virtual ~NamePrompt() = default;
    virtual void ShowNamePrompt() = 0;
    virtual void HideNamePrompt() = 0;
};
