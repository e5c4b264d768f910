/*
 * Sorts a caught exception by type and turns it into the front text, detail and kind of a message.
 * Traduzir does the sorting by rethrowing; Mostrar sends its result to FuncoesVisuais::mensagem
 * and returns the answer.
 */
#include "U_MensagemFalha.h"

#include "U_ErroServidor.h"
#include "U_FalhaValidacao.h"
#include "U_VorstalException.h"

FuncoesVisuais::TMensagemExcecao MensagemFalha::Traduzir(const QString& Aviso,
                                                         std::exception_ptr Excecao) {
    const auto detalhe = [](const EVorstalException& e) {
        return e.Message2.isEmpty() ? e.Message : e.Message + QLatin1Char('\n') + e.Message2;
    };
    try {
        // Excecao must hold an exception, since rethrowing a null pointer is undefined. Handlers
        // are tried in order, so the database kinds must stay above EVorstalException, which would
        // take them too.
        std::rethrow_exception(Excecao);
    } catch (const EVorstalDBError& e) {
        return {tmpErro, Aviso, detalhe(e)};
    } catch (const EVorstalDBAlert& e) {
        return {tmpErro, Aviso, detalhe(e)};
    } catch (const EVorstalDBInformation& e) {
        return {tmpErro, Aviso, detalhe(e)};
    } catch (const EVorstalValidationAlert& e) {
        // The window's notice stands for the validation's own: a single reason follows it
        // directly; several stay under "Detalhes", one a line.
        const FuncoesVisuais::TMensagemExcecao m =
            FuncoesVisuais::TraduzirExcecao(std::current_exception());
        const QString prefixo = e.Message + QStringLiteral("\r\n");
        // With Message "Dados inválidos" and Msg1 "Dados inválidos\r\nInforme a data", the reason
        // is "Informe a data"; without that prefix, Message itself serves.
        const QString motivo = m.Msg1.startsWith(prefixo) ? m.Msg1.mid(prefixo.size()) : e.Message;
        return {m.Tipo, Aviso + QStringLiteral("\r\n") + motivo,
                e.Message2.isEmpty() ? e.Message : e.Message2};
    } catch (const EVorstalException& e) {
        // A business check's refusal: its reason is what the user acts on.
        const FuncoesVisuais::TMensagemExcecao m =
            FuncoesVisuais::TraduzirExcecao(std::current_exception());
        // Appending Msg1 here would leave an empty line or show the notice twice.
        if (m.Msg1.trimmed().isEmpty() || m.Msg1 == Aviso)
            return {m.Tipo, Aviso, detalhe(e)};
        return {m.Tipo, Aviso + QStringLiteral("\r\n") + m.Msg1, detalhe(e)};
    } catch (const std::exception& e) {
        return {tmpErro, Aviso, MensagemExcecao(e)};
    }
}

TTipoRespostaMsg MensagemFalha::Mostrar(const QString& Aviso, std::exception_ptr Excecao) {
    const FuncoesVisuais::TMensagemExcecao m = Traduzir(Aviso, Excecao);
    return FuncoesVisuais::mensagem(m.Msg1, m.Msg2, m.Tipo);
}
