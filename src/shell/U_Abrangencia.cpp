/*
 * Converts a job's scope to and from one string whose parts are found by position alone. Montar
 * checks the parts and joins them; Ler cuts the string at the same offsets and checks what it
 * finds. Both need the same processing type, because it decides whether an "S"/"N" flag sits
 * before the system code and whether "INV" carries a reason. A change to one layout must be made
 * in the other method too.
 */
#include "U_Abrangencia.h"

#include <QStringList>

#include "U_VorstalException.h"

namespace {

const QString kTodosEstabelecimentos = QStringLiteral("00000000000000");

bool ProcessoValido(const QString& p) {
    return p == TAbrangencia::ProcessoTodos() || p == TAbrangencia::ProcessoDocumentos() ||
           p == TAbrangencia::ProcessoECF() || p == TAbrangencia::ProcessoInventario();
}

// An empty string counts as not numeric, so a missing inventory reason is refused as well.
bool SoDigitos(const QString& s) {
    for (const QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}

// Reports a text that cannot be read, while NaoCabe reports parts that cannot be written. Both
// always throw, so the code after a failed check can rely on the condition.
[[noreturn]] void Invalida(const QString& texto, const QString& motivo) {
    throw EVorstalAlert(QStringLiteral("Abrangência do agendamento inválida: \"%1\".").arg(texto),
                        motivo);
}

[[noreturn]] void NaoCabe(const QString& motivo) {
    throw EVorstalAlert(QStringLiteral("Não foi possível montar a abrangência do agendamento."),
                        motivo);
}

}  // namespace

QString TAbrangencia::Montar(const QString& TipoProcessamento) const {
    const bool limpeza = TipoProcessamento == TipoLimpeza();
    if (!limpeza && TipoProcessamento != TipoCarga())
        NaoCabe(
            QStringLiteral("Tipo de processamento desconhecido: \"%1\".").arg(TipoProcessamento));
    if (!ProcessoValido(Processo))
        NaoCabe(QStringLiteral("Tipo de movimento desconhecido: \"%1\".").arg(Processo));
    // rightJustified pads but does not shorten, so a longer code would push every later part out
    // of its position.
    if (CodEstabelecimento.size() > 14)
        NaoCabe(QStringLiteral("O estabelecimento \"%1\" tem mais de 14 caracteres.")
                    .arg(CodEstabelecimento));
    if (CodSistema.size() > 10)
        NaoCabe(QStringLiteral("O sistema \"%1\" tem mais de 10 caracteres.").arg(CodSistema));

    // A purge of "DFI", establishment "123", ECF 5, altered rows included and system "VOLMERIK  "
    // gives "DFI" + "00000000000123" + "005" + "S" + "VOLMERIK  ".
    QString t = Processo;
    t += CodEstabelecimento.isEmpty() ? kTodosEstabelecimentos
                                      : CodEstabelecimento.rightJustified(14, QLatin1Char('0'));
    const bool cargaInventario = !limpeza && Processo == ProcessoInventario();
    if (cargaInventario) {
        if (!SoDigitos(MotivoInventario) || MotivoInventario.size() > 2)
            NaoCabe(QStringLiteral("Motivo de inventário inválido: \"%1\".").arg(MotivoInventario));
        // Reason "01" is written as "001", which fills the three positions an ECF number takes in
        // other jobs. The text ends here at 20 positions, so no system code is required.
        t += MotivoInventario.rightJustified(3, QLatin1Char('0'));
        return t;
    }
    if (NumECF < 0 || NumECF > 999)
        NaoCabe(QStringLiteral("Número de ECF inválido: %1.").arg(NumECF));
    t += QString::number(NumECF).rightJustified(3, QLatin1Char('0'));
    if (limpeza)
        t += ExcluirAlterados ? QStringLiteral("S") : QStringLiteral("N");
    if (CodSistema.isEmpty())
        NaoCabe(QStringLiteral("O sistema de origem deve ser informado."));
    // Being the last part, the code needs no padding; its length may vary up to 10.
    t += CodSistema;
    return t;
}

TAbrangencia TAbrangencia::Ler(const QString& Texto, const QString& TipoProcessamento) {
    const bool limpeza = TipoProcessamento == TipoLimpeza();
    if (!limpeza && TipoProcessamento != TipoCarga())
        Invalida(
            Texto,
            QStringLiteral("Tipo de processamento desconhecido: \"%1\".").arg(TipoProcessamento));
    // The shortest valid text is an inventory load: 3 + 14 + 3 positions.
    if (Texto.size() < 20)
        Invalida(Texto, QStringLiteral("O texto tem menos de 20 posições."));
    TAbrangencia a;
    a.Processo = Texto.left(3);
    if (!ProcessoValido(a.Processo))
        Invalida(Texto, QStringLiteral("Tipo de movimento desconhecido: \"%1\".").arg(a.Processo));
    // The padding stays: establishment "123" written by Montar comes back as "00000000000123".
    // Only the all-zero code becomes empty.
    const QString estabelecimento = Texto.mid(3, 14);
    if (estabelecimento != kTodosEstabelecimentos)
        a.CodEstabelecimento = estabelecimento;
    const QString posicao18 = Texto.mid(17, 3);
    if (!SoDigitos(posicao18))
        Invalida(Texto, QStringLiteral("As posições 18 a 20 não são numéricas."));
    if (!limpeza && a.Processo == ProcessoInventario()) {
        // Skips the padding zero: "001" in positions 18 to 20 gives the reason "01".
        a.MotivoInventario = Texto.mid(18, 2);
        return a;
    }
    a.NumECF = posicao18.toInt();
    int inicioSistema = 20;
    if (limpeza) {
        // On a 20-position text this is empty, so a purge without its flag is refused.
        const QString flag = Texto.mid(20, 1);
        if (flag != QLatin1String("S") && flag != QLatin1String("N"))
            Invalida(Texto, QStringLiteral("A posição 21 deve ser \"S\" ou \"N\"."));
        a.ExcluirAlterados = flag == QLatin1String("S");
        inicioSistema = 21;
    }
    a.CodSistema = Texto.mid(inicioSistema, 10);
    if (a.CodSistema.isEmpty())
        Invalida(Texto, QStringLiteral("O sistema de origem não foi informado."));
    return a;
}
