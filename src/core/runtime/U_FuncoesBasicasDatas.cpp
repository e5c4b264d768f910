// Date operations of FuncoesBasicas.
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"

namespace {

// Guards the overloads taking a month number, which raise on a bad month, whereas those taking a
// date return an invalid date for an invalid one.
void ValidarMes(int mes) {
    if (mes < 1 || mes > 12)
        throw EVorstalError(QStringLiteral("Mês inválido: %1.").arg(mes));
}

}  // namespace

// An invalid date gives 0, as it does for the month and the year.
int FuncoesBasicas::PegarDiaDaData(const QDate& Data) {
    return Data.day();
}

int FuncoesBasicas::PegarMesDaData(const QDate& Data) {
    return Data.month();
}

int FuncoesBasicas::PegarAnoDaData(const QDate& Data) {
    return Data.year();
}

QDate FuncoesBasicas::PegarPrimeiroDiaMes(const QDate& dData) {
    if (!dData.isValid())
        return QDate();
    return QDate(dData.year(), dData.month(), 1);
}

QDate FuncoesBasicas::PegarPrimeiroDiaMes(int Mes, int Ano) {
    ValidarMes(Mes);
    return QDate(Ano, Mes, 1);
}

QDate FuncoesBasicas::PegarUltimoDiaMes(int Mes, int Ano) {
    ValidarMes(Mes);
    // The last day is the day before the first of the next month: for February 2024, 1 March minus
    // one day is the 29th. December needs its own case because month 13 would make an invalid
    // date.
    if (Mes == 12)
        return QDate(Ano + 1, 1, 1).addDays(-1);
    return QDate(Ano, Mes + 1, 1).addDays(-1);
}

QDate FuncoesBasicas::PegarUltimoDiaMes(const QDate& dData) {
    // Without this test an invalid date would pass month 0 on and raise.
    if (!dData.isValid())
        return QDate();
    return PegarUltimoDiaMes(dData.month(), dData.year());
}

void FuncoesBasicas::PegarUltimoDiaMes(const QDate& dData, QDate& NovaData) {
    NovaData = PegarUltimoDiaMes(dData);
}

bool FuncoesBasicas::AnoBissexto(int Ano) {
    // 2024 and 2000 are leap years, 1900 is not.
    return Ano % 4 == 0 && (Ano % 100 != 0 || Ano % 400 == 0);
}

int FuncoesBasicas::DiasPorMes(int Ano, int Mes) {
    static const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returns 0 instead of raising, and keeps the index below within the table.
    if (Mes < 1 || Mes > 12)
        return 0;
    return dias[Mes - 1] + (Mes == 2 && AnoBissexto(Ano) ? 1 : 0);
}

QString FuncoesBasicas::MesInteiroToString(int Mes) {
    const QString nome = NomeMes(Mes);
    return nome.isEmpty() ? QStringLiteral("Mês não encontrado") : nome;
}

void FuncoesBasicas::MontarComboDiasMes(int Mes, int Ano, QStringList& Combo,
                                        QStringList& Valores) {
    Combo.clear();
    Valores.clear();
    // Both lists are already empty if a bad month raises here.
    const int ultimo = PegarUltimoDiaMes(Mes, Ano).day();
    for (int dia = 1; dia <= ultimo; ++dia) {
        // Two digits with a leading zero, "01" to "31"; both lists receive the same text, so their
        // indexes match.
        const QString texto = QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0'));
        Combo.append(texto);
        Valores.append(texto);
    }
}
