#include "U_RetencaoStEfd.h"

#include "U_LeiauteOficialEfd.h"
#include "U_ValoresEfd.h"

namespace VerificacaoEfd {

namespace {

QString Campo(const TRegistroOficial& r, const QStringList& campos, const char* nome) {
    const int p = r.Posicao(QLatin1String(nome));
    return p < 0 ? QString() : campos.value(p);
}

// The state of an IBGE municipality code, by its first two digits.
QString UfDoMunicipio(const QString& municipio) {
    static const QHash<QString, QString> kUfs{
        {QStringLiteral("11"), QStringLiteral("RO")}, {QStringLiteral("12"), QStringLiteral("AC")},
        {QStringLiteral("13"), QStringLiteral("AM")}, {QStringLiteral("14"), QStringLiteral("RR")},
        {QStringLiteral("15"), QStringLiteral("PA")}, {QStringLiteral("16"), QStringLiteral("AP")},
        {QStringLiteral("17"), QStringLiteral("TO")}, {QStringLiteral("21"), QStringLiteral("MA")},
        {QStringLiteral("22"), QStringLiteral("PI")}, {QStringLiteral("23"), QStringLiteral("CE")},
        {QStringLiteral("24"), QStringLiteral("RN")}, {QStringLiteral("25"), QStringLiteral("PB")},
        {QStringLiteral("26"), QStringLiteral("PE")}, {QStringLiteral("27"), QStringLiteral("AL")},
        {QStringLiteral("28"), QStringLiteral("SE")}, {QStringLiteral("29"), QStringLiteral("BA")},
        {QStringLiteral("31"), QStringLiteral("MG")}, {QStringLiteral("32"), QStringLiteral("ES")},
        {QStringLiteral("33"), QStringLiteral("RJ")}, {QStringLiteral("35"), QStringLiteral("SP")},
        {QStringLiteral("41"), QStringLiteral("PR")}, {QStringLiteral("42"), QStringLiteral("SC")},
        {QStringLiteral("43"), QStringLiteral("RS")}, {QStringLiteral("50"), QStringLiteral("MS")},
        {QStringLiteral("51"), QStringLiteral("MT")}, {QStringLiteral("52"), QStringLiteral("GO")},
        {QStringLiteral("53"), QStringLiteral("DF")}};
    return kUfs.value(municipio.left(2));
}

bool Situacao(const QString& codSit, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (codSit == QLatin1String(c))
            return true;
    return false;
}

}  // namespace

void TRetencaoStEfd::Registro(const TRegistroOficial& r, const QStringList& campos, bool legivel) {
    const QString& reg = r.Codigo;
    const bool analitico = reg == QLatin1String("C190") || reg == QLatin1String("C590");
    const bool porUf = reg == QLatin1String("C791");
    if (!legivel) {
        if (analitico || porUf || reg == QLatin1String("0150") || reg == QLatin1String("C100") ||
            reg == QLatin1String("C500"))
            ilegivel_ = true;
        return;
    }
    if (reg == QLatin1String("0000")) {
        ufInformante_ = Campo(r, campos, "UF");
    } else if (reg == QLatin1String("0150")) {
        ufParticipante_.insert(Campo(r, campos, "COD_PART"),
                               UfDoMunicipio(Campo(r, campos, "COD_MUN")));
    } else if (r.Posicao(QStringLiteral("COD_SIT")) >= 0) {
        codSit_ = Campo(r, campos, "COD_SIT");
        codPart_ = Campo(r, campos, "COD_PART");
    } else if (porUf) {
        retido_[Campo(r, campos, "UF")] += Centavos(Campo(r, campos, "VL_ICMS_ST"));
    } else if (analitico) {
        const QString cfop = Campo(r, campos, "CFOP");
        if (!cfop.startsWith(QLatin1Char('5')) && !cfop.startsWith(QLatin1Char('6')))
            return;
        if (Situacao(codSit_, {"02", "03", "04", "05"}))
            return;
        const QString participante = ufParticipante_.value(codPart_);
        const QString uf =
            codPart_.isEmpty() || participante.isEmpty() ? ufInformante_ : participante;
        const qint64 st = Centavos(Campo(r, campos, "VL_ICMS_ST"));
        (Situacao(codSit_, {"01", "07"}) ? tardio_ : retido_)[uf] += st;
    }
}

}  // namespace VerificacaoEfd
