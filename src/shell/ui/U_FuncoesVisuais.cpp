/*
 * Turns exceptions into message boxes, warns about clock skew and fills combos from datasets.
 * MostrarExcecao has TraduzirExcecao pick the box kind and two texts, then passes them to
 * mensagem, which hands them to TMensagemPadrao. The clock check that takes a connection reads the
 * server's date-time, converts it to an instant and leaves the decision to the overload for two
 * instants. The three combo functions differ in field names and in whether old options go, and
 * share one helper that walks the rows.
 */
#include "U_FuncoesVisuais.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>
#include <cstdlib>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_FalhaValidacao.h"
#include "U_Formatacao.h"
#include "U_VorstalException.h"

namespace {

constexpr qint64 kMsPorDia = 24LL * 60 * 60 * 1000;

// The server session's zone: its date-times are wall times of this zone.
QDateTime InstanteDoServidor(const QDateTime& paredeServidor) {
    // Built once, on the first call. If the machine does not know the zone, the date-time is
    // returned as it came instead of becoming invalid.
    static const QTimeZone zona(QByteArrayLiteral("America/Sao_Paulo"));
    if (!paredeServidor.isValid() || !zona.isValid())
        return paredeServidor;
    return QDateTime(paredeServidor.date(), paredeServidor.time(), zona);
}

// Opens the dataset if needed and leaves it open, standing past its last row. The empty case
// returns before any clearing, so the old options survive even when substituir is true.
void AcrescentarOpcoes(TClientDataSet& dataset, const QString& campoCodigo,
                       const QString& campoDescricao, TComboValores& combobox, bool substituir) {
    if (!dataset.Active())
        dataset.Open();
    dataset.First();
    if (dataset.IsEmpty())
        return;
    const TField* codigo = dataset.FieldByName(campoCodigo);
    const TField* descricao = dataset.FieldByName(campoDescricao);
    if (substituir)
        combobox.LimparItensValores();
    for (; !dataset.Eof(); dataset.Next())
        combobox.AddItemValue(descricao->AsString(), codigo->AsString());
    // A combo bound to a field shows it again, because its options have just changed under the
    // current value.
    if (auto* vinculado = qobject_cast<TDBComboValores*>(&combobox))
        vinculado->MostrarCampo();
}

// A refused row with a single reason shows it under the notice, on the message's front page
// (and under "Detalhes", as any detail); several reasons stay under "Detalhes", one a line.
FuncoesVisuais::TMensagemExcecao MensagemValidacao(const EVorstalValidationAlert& e) {
    static const QRegularExpression quebra(QStringLiteral("[\r\n]+"));
    QStringList motivos = e.Message2.split(quebra, Qt::SkipEmptyParts);
    // Lines holding only blanks do not count as reasons: "A\r\n  \r\n" leaves the single reason
    // "A", which goes to the front page.
    motivos.removeIf([](const QString& m) { return m.trimmed().isEmpty(); });
    if (motivos.size() != 1)
        return {tmpAlerta, e.Message, e.Message2};
    return {tmpAlerta, e.Message + QStringLiteral("\r\n") + motivos.first().trimmed(), e.Message2};
}

}  // namespace

TTipoRespostaMsg FuncoesVisuais::mensagem(const QString& msg1, const QString& msg2,
                                          TTipoMsgPadrao tpmsg) {
    return TMensagemPadrao::mensagem(msg1, msg2, tpmsg);
}

// The pointer must not be null, since std::rethrow_exception has undefined behaviour for null.
// MostrarExcecao's default argument therefore works only while a handler is active.
FuncoesVisuais::TMensagemExcecao FuncoesVisuais::TraduzirExcecao(std::exception_ptr excecao) {
    try {
        // Handlers are tried from top to bottom, so a type has to stay above its own bases.
        // EVorstalException and std::exception drop the detail, hence their place at the end.
        std::rethrow_exception(excecao);
    } catch (const EVorstalDBError& e) {
        return {tmpErro, e.Message, e.Message2};
    } catch (const EVorstalError& e) {
        return {tmpErro, e.Message, e.Message2};
    } catch (const EErroServidorBD& e) {
        // A query the server refused shows its own text as an error; a refused statement
        // carries the system's text for the user to correct what was sent.
        if (e.Forma() == TFormaErroServidor::Consulta)
            return {tmpErro, e.Message, QString()};
        return {tmpAlerta, e.Message, e.Message2};
    } catch (const EVorstalDBAlert& e) {
        return {tmpAlerta, e.Message, e.Message2};
    } catch (const EVorstalValidationAlert& e) {
        return MensagemValidacao(e);
    } catch (const EVorstalAlert& e) {
        return {tmpAlerta, e.Message, e.Message2};
    } catch (const EVorstalInformation& e) {
        return {tmpInformacao, e.Message, e.Message2};
    } catch (const EVorstalException& e) {
        return {tmpErro, e.Message, QString()};
    } catch (const std::exception& e) {
        return {tmpErro, MensagemExcecao(e), QString()};
    }
}

TTipoRespostaMsg FuncoesVisuais::MostrarExcecao(std::exception_ptr excecao) {
    const TMensagemExcecao m = TraduzirExcecao(excecao);
    return mensagem(m.Msg1, m.Msg2, m.Tipo);
}

int FuncoesVisuais::MinutosDiferencaHorario(const QDateTime& DataHoraServidor,
                                            const QDateTime& DataHoraLocal) {
    const qint64 diferenca =
        std::llabs(DataHoraServidor.toMSecsSinceEpoch() - DataHoraLocal.toMSecsSinceEpoch());
    // Example: clocks 29 min 40 s apart give 1,780,000 ms; adding 30,000 and dividing by 60,000
    // yields 30. Clocks exactly one day apart yield 0.
    const qint64 ms = diferenca % kMsPorDia;  // only the time of day counts
    // hours * 60 + minutes + seconds / 60 + milliseconds / 60000, plus a half, truncated.
    return int((ms + 30000) / 60000);
}

bool FuncoesVisuais::AlertaAjusteData(const QDateTime& DataHoraServidor,
                                      const QDateTime& DataHoraLocal, quint32 Milisec) {
    if (!DataHoraServidor.isValid() || !DataHoraLocal.isValid())
        return false;
    // Cut down to whole minutes: 1,800,000 becomes 30. As the difference is already rounded, 29
    // min 30 s reaches that limit and warns.
    const qint64 limite = qint64(Milisec) / 1000 / 60;
    if (MinutosDiferencaHorario(DataHoraServidor, DataHoraLocal) < limite)
        return false;
    const QString texto =
        QStringLiteral("Existe uma diferença entre os horários \r\n igual ou superior a [") +
        QString::number(limite) + QStringLiteral(" Minutos] entre a ") + QStringLiteral("\r\n") +
        QStringLiteral(" data/hora do Servidor de Banco de dados [") +
        DateTimeToStr(DataHoraServidor) + QStringLiteral("] e ") + QStringLiteral("\r\n") +
        QStringLiteral(" data/hora do computador local [") + DateTimeToStr(DataHoraLocal) +
        QStringLiteral("].");
    mensagem(texto, QStringLiteral("Comunique ao administrador do Sistema"), tmpAlerta);
    return true;
}

// ConexaoServidor must not be null. The local clock is read first, so the time taken by the server
// call enters the difference. An invalid server date ends in the other overload without a message.
void FuncoesVisuais::AlertaAjusteData(TConexaoServidor* ConexaoServidor, quint32 Milisec) {
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime parede = ConexaoServidor->PegarDataHoraServidorBD();
    // Compared as instants; the text shows each clock's own wall time.
    AlertaAjusteData(InstanteDoServidor(parede), local, Milisec);
}

void FuncoesVisuais::MontarDBComboBox(TClientDataSet& dataset, TComboValores& combobox) {
    AcrescentarOpcoes(dataset, QStringLiteral("CHAVE_COMBO"), QStringLiteral("DESC_COMBO"),
                      combobox, false);
}

void FuncoesVisuais::PopularDBComboBox(const QString& sCodigo, const QString& sDescricao,
                                       TClientDataSet& dataset, TComboValores& combobox) {
    AcrescentarOpcoes(dataset, sCodigo, sDescricao, combobox, false);
}

void FuncoesVisuais::MontarComboBox(TClientDataSet& dataset, TComboValores& combobox) {
    AcrescentarOpcoes(dataset, QStringLiteral("CHAVE_COMBO"), QStringLiteral("DESC_COMBO"),
                      combobox, true);
}
