#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <exception>

#include "U_MensagemPadrao.h"

class TClientDataSet;
class TComboValores;
class TConexaoServidor;

// What every window shares to speak to the user: the standard message box, the standard
// translation of the system's exceptions into messages, the clock-skew warning and the filling
// of combos from code datasets (CHAVE_COMBO / DESC_COMBO). No instances.
class FuncoesVisuais {
  public:
    FuncoesVisuais() = delete;

    // Shows one message (through TMensagemPadrao::mensagem) and returns the answer.
    static TTipoRespostaMsg mensagem(const QString& msg1, const QString& msg2,
                                     TTipoMsgPadrao tpmsg);

    // How an exception reaches the user.
    struct TMensagemExcecao {
        TTipoMsgPadrao Tipo;
        QString Msg1;
        QString Msg2;
    };
    // The standard table, first match wins: database error and error -> error box with message
    // and detail; database alert and alert -> alert box with message and detail (a refused
    // validation with a single reason shows it after the message too); information
    // -> information box with message and detail; any other exception (database information and
    // the integration kinds included) -> error box with its message and no detail. An object
    // that is not a std::exception is raised again.
    static TMensagemExcecao TraduzirExcecao(std::exception_ptr excecao);
    // Shows the exception by that table. In a handler: catch (...) { MostrarExcecao(); }
    static TTipoRespostaMsg MostrarExcecao(std::exception_ptr excecao = std::current_exception());
    // Runs f in a handler nothing may escape: an exception it raises is shown by that table.
    // False when one was shown.
    template <class F>
    static bool Protegido(F&& f) {
        try {
            f();
            return true;
        } catch (...) {
            MostrarExcecao();
            return false;
        }
    }

    // Warns (alert box) when the server's clock and this machine's differ by at least Milisec
    // milliseconds (every caller passes 1800000, 30 minutes). The server's date-time is its
    // wall time in the session's zone (America/Sao_Paulo) and is compared as the same instant
    // as the local clock. Errors reading the server's clock propagate.
    static void AlertaAjusteData(TConexaoServidor* ConexaoServidor, quint32 Milisec);
    // The same rule for two given instants; true when the warning was shown.
    static bool AlertaAjusteData(const QDateTime& DataHoraServidor, const QDateTime& DataHoraLocal,
                                 quint32 Milisec);
    // Minutes between two instants as the warning counts them: whole days dropped, the rest
    // rounded to the nearest minute (halves up).
    static int MinutosDiferencaHorario(const QDateTime& DataHoraServidor,
                                       const QDateTime& DataHoraLocal);

    // Appends one option per row (text DESC_COMBO, value CHAVE_COMBO) after the existing ones.
    static void MontarDBComboBox(TClientDataSet& dataset, TComboValores& combobox);
    // The same with the value from the field sCodigo and the text from sDescricao.
    static void PopularDBComboBox(const QString& sCodigo, const QString& sDescricao,
                                  TClientDataSet& dataset, TComboValores& combobox);
    // Replaces the options with the dataset's rows; an empty dataset leaves them as they were.
    static void MontarComboBox(TClientDataSet& dataset, TComboValores& combobox);
};
