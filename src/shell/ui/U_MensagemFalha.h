#pragma once

#include <QString>
#include <exception>

#include "U_FuncoesVisuais.h"

// How the failure of a window's operation reaches the user: the window's notice (Aviso) on the
// front, followed, for the refusal of a business check (the alert, error, information and
// integration kinds), by the check's own message, in the box of its kind; a refused validation
// puts its single reason there (several stay in the detail, one a line). Database failures and
// other exceptions keep the notice alone, in an error box. The detail holds the exception's message
// and its own detail. No instances.
class MensagemFalha {
  public:
    MensagemFalha() = delete;

    static FuncoesVisuais::TMensagemExcecao Traduzir(const QString& Aviso,
                                                     std::exception_ptr Excecao);
    // Shows the failure by that rule. In a handler: catch (...) { MensagemFalha::Mostrar(aviso); }
    static TTipoRespostaMsg Mostrar(const QString& Aviso,
                                    std::exception_ptr Excecao = std::current_exception());
};
