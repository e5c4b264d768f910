#include "U_ApuracaoIcmsEfd.h"

#include <algorithm>

#include "U_ValoresEfd.h"

namespace VerificacaoEfd {

namespace {

qint64 Valor(const TRegistroOficial& r, const QStringList& campos, const char* nome) {
    const int p = r.Posicao(QLatin1String(nome));
    return p < 0 ? 0 : Centavos(campos.value(p));
}

// The records of document adjustments, which the ledgers count by their code.
bool AjusteDeDocumento(const QString& registro) {
    for (const char* r : {"C197", "C597", "C857", "C897", "D197", "D737"})
        if (registro == QLatin1String(r))
            return true;
    return false;
}

const char* const kUtilizacoes[] = {"outros débitos",  "estornos de créditos",
                                    "outros créditos", "estornos de débitos",
                                    "deduções",        "débitos especiais"};

}  // namespace

TApuracaoIcmsEfd::TApuracaoIcmsEfd(TFalta falta) : falta_(std::move(falta)) {}

void TApuracaoIcmsEfd::Registro(int linha, const TRegistroOficial& r, const QStringList& campos,
                                bool legivel) {
    retencao_.Registro(r, campos, legivel);
    if (apuracao_.nivel >= 0 && r.Nivel <= apuracao_.nivel)
        Conferir();
    const QString& reg = r.Codigo;
    const int situacao = r.Posicao(QStringLiteral("COD_SIT"));
    if (situacao >= 0) {
        codSit_ = campos.value(situacao);
        documentoTardio_ =
            documentoTardio_ || codSit_ == QLatin1String("01") || codSit_ == QLatin1String("07");
    }
    if (reg == QLatin1String("E200")) {
        const int uf = r.Posicao(QStringLiteral("UF"));
        ufSt_ = uf < 0 ? QString() : campos.value(uf);
        ufsE200_.insert(ufSt_);
    } else if (reg == QLatin1String("E001")) {
        blocoE_ = true;
    } else if (reg == QLatin1String("0015")) {
        const int uf = r.Posicao(QStringLiteral("UF_ST"));
        if (uf >= 0 && !ufs0015_.contains(campos.value(uf)))
            ufs0015_.insert(campos.value(uf), linha);
    } else if (apuracao_.nivel >= 0 && ((reg == QLatin1String("E116") &&
                                         apuracao_.registro->Codigo == QLatin1String("E110")) ||
                                        (reg == QLatin1String("E250") &&
                                         apuracao_.registro->Codigo == QLatin1String("E210")))) {
        ++apuracao_.obrigacoes;
    }
    if (AjusteDeDocumento(reg)) {
        AjusteDocumento(campos, r, legivel);
    } else if (reg == QLatin1String("E110") || reg == QLatin1String("E210")) {
        apuracao_ = TApuracao();
        apuracao_.nivel = r.Nivel;
        apuracao_.linha = linha;
        apuracao_.registro = &r;
        apuracao_.campos = campos;
        apuracao_.legivel = legivel;
        if (reg == QLatin1String("E210"))
            apuracao_.uf = ufSt_;
    } else if (apuracao_.nivel >= 0 && ((reg == QLatin1String("E111") &&
                                         apuracao_.registro->Codigo == QLatin1String("E110")) ||
                                        (reg == QLatin1String("E220") &&
                                         apuracao_.registro->Codigo == QLatin1String("E210")))) {
        Ajuste(linha, campos, r, legivel);
    }
}

// A document adjustment, summed into the ledger its code's fourth character names by the
// effect its third gives.
void TApuracaoIcmsEfd::AjusteDocumento(const QStringList& campos, const TRegistroOficial& r,
                                       bool legivel) {
    if (!legivel) {
        documentoIlegivel_ = true;
        return;
    }
    const int p = r.Posicao(QStringLiteral("COD_AJ"));
    const QString codigo = p < 0 ? QString() : campos.value(p);
    // Only a code of the table's ten characters has that structure.
    if (codigo.size() != 10)
        return;
    const QChar apuracao = codigo.at(3);
    TAjustesDocumento* a = nullptr;
    if (apuracao == QLatin1Char('1'))
        a = &documentoSt_[codigo.left(2)];
    else if (apuracao == QLatin1Char('0') ||
             (apuracao >= QLatin1Char('3') && apuracao <= QLatin1Char('8')))
        a = &documentoProprio_;
    if (!a)
        return;
    const qint64 valor = Valor(r, campos, "VL_ICMS");
    // A sub-ledger's code (fourth character "3" to "8") is a debit or a credit of E110 (fields
    // 03 and 07) and nothing else: the deductions (12) and special debits (15) take the codes of
    // fourth character "0" only, as E210's take those of "1".
    const bool subApuracao = apuracao >= QLatin1Char('3') && apuracao <= QLatin1Char('8');
    const bool tardio =
        !subApuracao && (codSit_ == QLatin1String("01") || codSit_ == QLatin1String("07"));
    if (subApuracao && (codigo.at(2) == QLatin1Char('6') || codigo.at(2) == QLatin1Char('7')))
        return;
    switch (codigo.at(2).toLatin1()) {
        case '0':
        case '1':
        case '2':
            a->creditos += valor;
            break;
        case '3':
        case '4':
        case '5':
            (tardio ? a->especiais : a->debitos) += valor;
            break;
        case '6':
            a->deducoes += valor;
            break;
        case '7':
            a->especiais += valor;
            break;
        default:
            break;
    }
}

void TApuracaoIcmsEfd::Encerrar() {
    if (apuracao_.nivel >= 0)
        Conferir();
    // Every state of a 0015 (a registration as ST taxpayer there) has its E200 ledger, with no
    // movement when there is none.
    // (A file without block E, the fiscal-integration variant, has no ledgers at all.)
    for (auto it = ufs0015_.cbegin(); it != ufs0015_.cend() && blocoE_; ++it)
        if (!ufsE200_.contains(it.key()))
            falta_(it.value(), QStringLiteral("0015"),
                   QStringLiteral("UF_ST %1 sem o registro E200 dessa UF").arg(it.key()));
}

// An amount to pay (to collect plus the special debits) has its obligations (E116, E250).
void TApuracaoIcmsEfd::ConferirObrigacoes(const TApuracao& a, const char* recolher,
                                          const char* especiais, const QString& registro) {
    const qint64 devido =
        Valor(*a.registro, a.campos, recolher) + Valor(*a.registro, a.campos, especiais);
    if (devido > 0 && a.obrigacoes == 0)
        falta_(
            a.linha, a.registro->Codigo,
            QStringLiteral("%1 + %2 somam %3 e não há registro %4 das obrigações a recolher")
                .arg(QLatin1String(recolher), QLatin1String(especiais), Reais(devido), registro));
}

// An adjustment of the open ledger, summed by the use of its code when the code is of the
// ledger's tax (third character "0" own operations, "1" ST); one of another tax is a finding.
void TApuracaoIcmsEfd::Ajuste(int linha, const QStringList& campos, const TRegistroOficial& r,
                              bool legivel) {
    if (!legivel) {
        apuracao_.ajustesLegiveis = false;
        return;
    }
    const int p = r.Posicao(QStringLiteral("COD_AJ_APUR"));
    const QString codigo = p < 0 ? QString() : campos.value(p);
    const bool proprio = apuracao_.registro->Codigo == QLatin1String("E110");
    const QChar imposto = proprio ? QLatin1Char('0') : QLatin1Char('1');
    if (codigo.size() < 4)
        return;
    if (codigo.at(2) != imposto) {
        falta_(linha, r.Codigo,
               QStringLiteral("COD_AJ_APUR %1: o terceiro caractere \"%2\" não é de %3 (\"%4\"), "
                              "o único que o registro admite")
                   .arg(codigo, codigo.at(2),
                        proprio ? QStringLiteral("ICMS próprio") : QStringLiteral("ICMS ST"),
                        imposto));
        return;
    }
    const qint64 valor = Valor(r, campos, "VL_AJ_APUR");
    const int utilizacao = codigo.at(3).digitValue();
    if (utilizacao >= 0 && utilizacao <= 5)
        apuracao_.porUtilizacao[utilizacao] += valor;
    else
        apuracao_.semUtilizacao += valor;
}

void TApuracaoIcmsEfd::Conferir() {
    const TApuracao a = apuracao_;
    apuracao_ = TApuracao();
    if (!a.legivel || !a.registro)
        return;
    if (a.registro->Codigo == QLatin1String("E110"))
        ConferirIcms(a);
    else
        ConferirSt(a);
}

// `campo` of the ledger against `esperado`: equal, or at least it when `minimo`.
void TApuracaoIcmsEfd::Comparar(const TApuracao& a, const QString& campo, qint64 esperado,
                                bool minimo, const QString& origem) {
    const int p = a.registro->Posicao(campo);
    if (p < 0)
        return;  // a field the file's layout version does not have
    const qint64 informado = Centavos(a.campos.value(p));
    if (informado == esperado || (minimo && informado > esperado))
        return;
    falta_(a.linha, a.registro->Codigo,
           QStringLiteral("%1 %2, %3 %4%5")
               .arg(campo, Reais(informado), origem,
                    minimo ? QStringLiteral("no mínimo ") : QString(), Reais(esperado)));
}

void TApuracaoIcmsEfd::ConferirIcms(const TApuracao& a) {
    const TRegistroOficial& r = *a.registro;
    const auto v = [&](const char* nome) { return Valor(r, a.campos, nome); };
    const qint64 saldo = v("VL_TOT_DEBITOS") + v("VL_AJ_DEBITOS") + v("VL_TOT_AJ_DEBITOS") +
                         v("VL_ESTORNOS_CRED") -
                         (v("VL_TOT_CREDITOS") + v("VL_AJ_CREDITOS") + v("VL_TOT_AJ_CREDITOS") +
                          v("VL_ESTORNOS_DEB") + v("VL_SLD_CREDOR_ANT"));
    const qint64 deducoes = v("VL_TOT_DED");
    ConferirObrigacoes(a, "VL_ICMS_RECOLHER", "DEB_ESP", QStringLiteral("E116"));
    const QString formula = QStringLiteral("(02+03+04+05) - (06+07+08+09+10)");
    Comparar(a, QStringLiteral("VL_SLD_APURADO"), std::max<qint64>(saldo, 0), false,
             QStringLiteral("pela fórmula %1 é").arg(formula));
    Comparar(a, QStringLiteral("VL_ICMS_RECOLHER"), std::max<qint64>(saldo - deducoes, 0), false,
             QStringLiteral("pela fórmula %1 - 12 é").arg(formula));
    Comparar(a, QStringLiteral("VL_SLD_CREDOR_TRANSPORTAR"), std::max<qint64>(deducoes - saldo, 0),
             false, QStringLiteral("pela fórmula 12 - (%1) é").arg(formula));
    if (!a.ajustesLegiveis)
        return;
    ConferirDocumentos(a, documentoProprio_, QStringLiteral("VL_AJ_DEBITOS"),
                       QStringLiteral("VL_AJ_CREDITOS"), QStringLiteral("0 ou 3 a 8"));
    // An adjustment without use went to the other debits or the other credits: each holds at
    // least its own, and the two together all of them. The deductions and special debits take
    // the document adjustments too.
    const bool semUtilizacao = a.semUtilizacao != 0;
    CompararPorUtilizacao(
        a, QStringLiteral("E111"),
        {{"VL_TOT_AJ_DEBITOS", 0, semUtilizacao, 0},
         {"VL_ESTORNOS_CRED", 1, false, 0},
         {"VL_TOT_AJ_CREDITOS", 2, semUtilizacao, 0},
         {"VL_ESTORNOS_DEB", 3, false, 0},
         {"VL_TOT_DED", 4, documentoIlegivel_, documentoProprio_.deducoes},
         {"DEB_ESP", 5, documentoIlegivel_ || documentoTardio_, documentoProprio_.especiais}});
    if (semUtilizacao)
        Comparar(
            a, QStringLiteral("VL_TOT_AJ_DEBITOS"),
            a.porUtilizacao[0] + a.porUtilizacao[2] + a.semUtilizacao - v("VL_TOT_AJ_CREDITOS"),
            false,
            QStringLiteral("com VL_TOT_AJ_CREDITOS, os E111 de outros débitos, outros "
                           "créditos e sem utilização no código deixam"));
}

void TApuracaoIcmsEfd::ConferirSt(const TApuracao& a) {
    const TRegistroOficial& r = *a.registro;
    const auto v = [&](const char* nome) { return Valor(r, a.campos, nome); };
    const qint64 debitos = v("VL_RETENCAO_ST") + v("VL_OUT_DEB_ST") + v("VL_AJ_DEBITOS_ST");
    const qint64 creditos = v("VL_SLD_CRED_ANT_ST") + v("VL_DEVOL_ST") + v("VL_RESSARC_ST") +
                            v("VL_OUT_CRED_ST") + v("VL_AJ_CREDITOS_ST");
    const qint64 deducoes = v("VL_DEDUCOES_ST");
    ConferirObrigacoes(a, "VL_ICMS_RECOL_ST", "DEB_ESP_ST", QStringLiteral("E250"));
    // The retention of the period is the ST of the state's exits of the file, late ones left
    // out (theirs is an extra-apuração debit).
    if (!retencao_.Ilegivel())
        Comparar(a, QStringLiteral("VL_RETENCAO_ST"), retencao_.Retido(a.uf), false,
                 QStringLiteral("o ICMS ST das saídas para %1 (C190 e C590 de CFOP 5 e 6, C791), "
                                "fora as extemporâneas, soma")
                     .arg(a.uf));
    const QString formula = QStringLiteral("(08+09+10) - (03+04+05+06+07)");
    Comparar(a, QStringLiteral("VL_SLD_DEV_ANT_ST"), std::max<qint64>(debitos - creditos, 0), false,
             QStringLiteral("pela fórmula %1 é").arg(formula));
    Comparar(a, QStringLiteral("VL_ICMS_RECOL_ST"),
             std::max<qint64>(debitos - creditos - deducoes, 0), false,
             QStringLiteral("pela fórmula %1 - 12 é").arg(formula));
    Comparar(a, QStringLiteral("VL_SLD_CRED_ST_TRANSPORTAR"),
             std::max<qint64>(creditos + deducoes - debitos, 0), false,
             QStringLiteral("pela fórmula (03+04+05+06+07+12) - (08+09+10) é"));
    if (!a.ajustesLegiveis)
        return;
    const bool semUtilizacao = a.semUtilizacao != 0;
    Comparar(a, QStringLiteral("VL_OUT_DEB_ST"), a.porUtilizacao[0] + a.porUtilizacao[1],
             semUtilizacao,
             QStringLiteral("os E220 de outros débitos e estornos de créditos (quarto caractere "
                            "0 e 1) somam"));
    // The ST credited on entries is an other credit of the ledger too.
    Comparar(a, QStringLiteral("VL_OUT_CRED_ST"), a.porUtilizacao[2] + a.porUtilizacao[3], true,
             QStringLiteral("os E220 de outros créditos e estornos de débitos (quarto caractere "
                            "2 e 3) somam"));
    const TAjustesDocumento documentos = documentoSt_.value(a.uf);
    ConferirDocumentos(a, documentos, QStringLiteral("VL_AJ_DEBITOS_ST"),
                       QStringLiteral("VL_AJ_CREDITOS_ST"), QStringLiteral("1 de ") + a.uf);
    CompararPorUtilizacao(a, QStringLiteral("E220"),
                          {{"VL_DEDUCOES_ST", 4, documentoIlegivel_, documentos.deducoes}});
    // The extra-apuração debits: the E220 of use 5, the document adjustments of third character
    // 7 (and the debits of late documents) and the ST of the state's late exits.
    const bool incompleto = documentoIlegivel_ || retencao_.Ilegivel();
    Comparar(a, QStringLiteral("DEB_ESP_ST"),
             a.porUtilizacao[5] + documentos.especiais + retencao_.Tardio(a.uf), incompleto,
             QStringLiteral("os E220 de débitos especiais (quarto caractere 5), os ajustes de "
                            "documento de terceiro caractere 7 e o ICMS ST das saídas "
                            "extemporâneas (COD_SIT 01, 07) para %1 somam")
                 .arg(a.uf));
}

// Each field against the manual adjustments of its use (the code's fourth character) and the
// document adjustments it takes.
void TApuracaoIcmsEfd::CompararPorUtilizacao(const TApuracao& a, const QString& registro,
                                             std::initializer_list<TCampoUtilizacao> Campos) {
    for (const TCampoUtilizacao& c : Campos)
        Comparar(
            a, QLatin1String(c.campo), a.porUtilizacao[c.utilizacao] + c.documentos, c.minimo,
            QStringLiteral("os %1 de %2 (quarto caractere %3)%4 somam")
                .arg(registro, QString::fromUtf8(kUtilizacoes[c.utilizacao]))
                .arg(c.utilizacao)
                .arg(c.documentos != 0 ? QStringLiteral(" com os ajustes de documento de terceiro "
                                                        "caractere %1")
                                             .arg(c.utilizacao == 4 ? 6 : 7)
                                       : QString()));
}

// The ledger's debits and credits of document adjustments against those of the file.
void TApuracaoIcmsEfd::ConferirDocumentos(const TApuracao& a, const TAjustesDocumento& d,
                                          const QString& campoDebitos, const QString& campoCreditos,
                                          const QString& apuracao) {
    if (documentoIlegivel_)
        return;
    Comparar(a, campoDebitos, d.debitos, false,
             QStringLiteral("os ajustes de documento (C197, C597, C857, C897, D197, D737) de "
                            "débito (terceiro caractere 3, 4 ou 5, quarto %1), fora os de "
                            "documentos extemporâneos, somam")
                 .arg(apuracao));
    Comparar(a, campoCreditos, d.creditos, false,
             QStringLiteral("os ajustes de documento (C197, C597, C857, C897, D197, D737) de "
                            "crédito (terceiro caractere 0, 1 ou 2, quarto %1) somam")
                 .arg(apuracao));
}

}  // namespace VerificacaoEfd
