#include "U_SomasEfd.h"

#include <QSet>

#include "U_ValoresEfd.h"

namespace VerificacaoEfd {

namespace {

QString Campo(const TRegistroOficial& r, const QStringList& campos, const QString& nome) {
    const int p = r.Posicao(nome);
    return p < 0 ? QString() : campos.value(p);
}

qint64 Valor(const TRegistroOficial& r, const QStringList& campos, const QString& nome) {
    return Centavos(Campo(r, campos, nome));
}

// The combination of an analytic record or item: CST, CFOP and the rate (empty is zero).
QString Combinacao(const TRegistroOficial& r, const QStringList& campos) {
    return Campo(r, campos, QStringLiteral("CST_ICMS")) + QLatin1Char('|') +
           Campo(r, campos, QStringLiteral("CFOP")) + QLatin1Char('|') +
           Reais(Valor(r, campos, QStringLiteral("ALIQ_ICMS")));
}

QString DescreverCombinacao(const QString& chave) {
    const QStringList p = chave.split(QLatin1Char('|'));
    return QStringLiteral("CST %1, CFOP %2 e alíquota %3").arg(p.value(0), p.value(1), p.value(2));
}

bool Situacao(const QString& codSit, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (codSit == QLatin1String(c))
            return true;
    return false;
}

// The records whose ICMS is a debit of the period (by their CFOP), and those whose ICMS may be a
// credit.
const QSet<QString>& RegistrosDebito() {
    static const QSet<QString> r{
        QStringLiteral("C190"), QStringLiteral("C320"), QStringLiteral("C390"),
        QStringLiteral("C490"), QStringLiteral("C590"), QStringLiteral("C690"),
        QStringLiteral("C790"), QStringLiteral("C850"), QStringLiteral("C890"),
        QStringLiteral("D190"), QStringLiteral("D300"), QStringLiteral("D390"),
        QStringLiteral("D410"), QStringLiteral("D590"), QStringLiteral("D690"),
        QStringLiteral("D696"), QStringLiteral("D730"), QStringLiteral("D760")};
    return r;
}

const QSet<QString>& RegistrosCredito() {
    static const QSet<QString> r{QStringLiteral("C190"), QStringLiteral("C590"),
                                 QStringLiteral("D190"), QStringLiteral("D590")};
    return r;
}

// The first digit of a CFOP: 1 to 3 entries, 5 to 7 exits.
bool Saida(const QString& cfop) {
    return cfop.startsWith(QLatin1Char('5')) || cfop.startsWith(QLatin1Char('6')) ||
           cfop.startsWith(QLatin1Char('7'));
}

bool Entrada(const QString& cfop) {
    return cfop.startsWith(QLatin1Char('1')) || cfop.startsWith(QLatin1Char('2')) ||
           cfop.startsWith(QLatin1Char('3'));
}

QDate Data(const QString& ddmmaaaa) {
    return QDate::fromString(ddmmaaaa, QStringLiteral("ddMMyyyy"));
}

}  // namespace

TSomasEfd::TSomasEfd(const TRegistrosAbertos& abertos, TFalta falta, TFalta aviso)
    : abertos_(abertos), falta_(falta), aviso_(std::move(aviso)), apuracaoIcms_(falta) {}

void TSomasEfd::Comparar(int linha, const QString& registro, const QString& campo, qint64 informado,
                         qint64 soma, qint64 tolerancia, const QString& origem) {
    const qint64 diferenca = informado > soma ? informado - soma : soma - informado;
    if (diferenca > tolerancia)
        falta_(linha, registro,
               QStringLiteral("%1 %2, %3 %4").arg(campo, Reais(informado), origem, Reais(soma)));
}

void TSomasEfd::Registro(int linha, const TRegistroOficial& r, const QStringList& campos,
                         bool legivel) {
    if (documento_.nivel >= 0 && r.Nivel <= documento_.nivel)
        ConferirDocumento();
    if (ipi_.nivel >= 0 && r.Nivel <= ipi_.nivel)
        ConferirApuracaoIpi();
    apuracaoIcms_.Registro(linha, r, campos, legivel);
    const QString& reg = r.Codigo;
    if (!legivel) {
        // A record that cannot be read has its finding; the sums it belongs to are not
        // compared, lest they repeat it.
        if (reg == QLatin1String("C100")) {
            documento_ = TDocumento();
            documento_.nivel = r.Nivel;
        } else if (reg == QLatin1String("E500")) {
            ipi_ = TApuracaoIpi();
            ipi_.nivel = r.Nivel;
        }
        documento_.semValores = true;
        ipi_.ilegivel = true;
        if (RegistrosDebito().contains(reg))
            icmsIlegivel_ = true;
        return;
    }
    if (RegistrosDebito().contains(reg))
        AnotarIcms(r, campos);
    if (reg == QLatin1String("C100")) {
        Documento(linha, r, campos);
    } else if (documento_.nivel >= 0 && reg == QLatin1String("C190")) {
        TDocumento& d = documento_;
        const QString chave = Combinacao(r, campos);
        if (d.porAnalitico.contains(chave)) {
            falta_(linha, reg,
                   QStringLiteral("%1 repetidos: já no C190 da linha %2")
                       .arg(DescreverCombinacao(chave))
                       .arg(d.porAnalitico.value(chave).linha));
            d.ultimoAnalitico.clear();
        } else {
            TGrupo& g = d.porAnalitico[chave];
            g.linha = linha;
            g.registros = 1;
            g.opr = Valor(r, campos, QStringLiteral("VL_OPR"));
            g.bc = Valor(r, campos, QStringLiteral("VL_BC_ICMS"));
            g.icms = Valor(r, campos, QStringLiteral("VL_ICMS"));
            g.bcSt = Valor(r, campos, QStringLiteral("VL_BC_ICMS_ST"));
            g.st = Valor(r, campos, QStringLiteral("VL_ICMS_ST"));
            g.ipi = Valor(r, campos, QStringLiteral("VL_IPI"));
            d.ultimoAnalitico = chave;
        }
        ++d.analiticos;
        d.opr += Valor(r, campos, QStringLiteral("VL_OPR"));
        d.icms += Valor(r, campos, QStringLiteral("VL_ICMS"));
        d.st += Valor(r, campos, QStringLiteral("VL_ICMS_ST"));
        d.ipi += Valor(r, campos, QStringLiteral("VL_IPI"));
    } else if (documento_.nivel >= 0 && reg == QLatin1String("C191")) {
        if (!documento_.ultimoAnalitico.isEmpty()) {
            TGrupo& g = documento_.porAnalitico[documento_.ultimoAnalitico];
            if (g.linhaC191 == 0)
                g.linhaC191 = linha;
            g.fcpOp += Valor(r, campos, QStringLiteral("VL_FCP_OP"));
            g.fcpSt += Valor(r, campos, QStringLiteral("VL_FCP_ST"));
        }
    } else if (documento_.nivel >= 0 && reg == QLatin1String("C170")) {
        TGrupo& g = documento_.porItem[Combinacao(r, campos)];
        if (g.registros++ == 0)
            g.linha = linha;
        g.opr += Valor(r, campos, QStringLiteral("VL_ITEM")) -
                 Valor(r, campos, QStringLiteral("VL_DESC")) +
                 Valor(r, campos, QStringLiteral("VL_ICMS_ST")) +
                 Valor(r, campos, QStringLiteral("VL_IPI"));
        g.bc += Valor(r, campos, QStringLiteral("VL_BC_ICMS"));
        g.icms += Valor(r, campos, QStringLiteral("VL_ICMS"));
        g.bcSt += Valor(r, campos, QStringLiteral("VL_BC_ICMS_ST"));
        g.st += Valor(r, campos, QStringLiteral("VL_ICMS_ST"));
        g.ipi += Valor(r, campos, QStringLiteral("VL_IPI"));
        if (Valor(r, campos, QStringLiteral("VL_ABAT_NT")) != 0)
            documento_.rateios = true;
    } else if (reg == QLatin1String("E110")) {
        ConferirApuracaoIcms(linha, r, campos);
    } else if (reg == QLatin1String("E500")) {
        ipi_ = TApuracaoIpi();
        ipi_.nivel = r.Nivel;
    } else if (ipi_.nivel >= 0 && reg == QLatin1String("E510")) {
        const QString cfop = Campo(r, campos, QStringLiteral("CFOP"));
        const qint64 ipi = Valor(r, campos, QStringLiteral("VL_IPI"));
        if (Saida(cfop))
            ipi_.debitos += ipi;
        else if (Entrada(cfop))
            ipi_.creditos += ipi;
    } else if (ipi_.nivel >= 0 && reg == QLatin1String("E520")) {
        ipi_.linha = linha;
        ipi_.campos = campos;
        ipi_.registro = &r;
    } else if (ipi_.nivel >= 0 && reg == QLatin1String("E530")) {
        const QString ind = Campo(r, campos, QStringLiteral("IND_AJ"));
        const qint64 ajuste = Valor(r, campos, QStringLiteral("VL_AJ"));
        if (ind == QLatin1String("0"))
            ipi_.outrosDebitos += ajuste;
        else if (ind == QLatin1String("1"))
            ipi_.outrosCreditos += ajuste;
    }
}

void TSomasEfd::Encerrar() {
    if (documento_.nivel >= 0)
        ConferirDocumento();
    if (ipi_.nivel >= 0)
        ConferirApuracaoIpi();
    apuracaoIcms_.Encerrar();
}

void TSomasEfd::Documento(int linha, const TRegistroOficial& r, const QStringList& campos) {
    documento_ = TDocumento();
    documento_.linha = linha;
    documento_.nivel = r.Nivel;
    documento_.registro = &r;
    documento_.campos = campos;
    documento_.semValores =
        Situacao(Campo(r, campos, QStringLiteral("COD_SIT")), {"02", "03", "04", "05"});
    for (const char* c : {"VL_FRT", "VL_SEG", "VL_OUT_DA", "VL_ABAT_NT"})
        if (Valor(r, campos, QLatin1String(c)) != 0)
            documento_.rateios = true;
}

void TSomasEfd::ConferirDocumento() {
    const TDocumento d = std::move(documento_);
    documento_ = TDocumento();
    if (d.semValores || d.analiticos == 0 || !d.registro)
        return;
    const TRegistroOficial& r = *d.registro;
    const struct {
        const char* campo;
        qint64 soma;
    } totais[] = {{"VL_DOC", d.opr}, {"VL_ICMS", d.icms}, {"VL_ICMS_ST", d.st}, {"VL_IPI", d.ipi}};
    for (const auto& t : totais) {
        const QString campo = QLatin1String(t.campo);
        const QString valor = Campo(r, d.campos, campo);
        if (valor.isEmpty())
            continue;
        const bool documento = campo == QLatin1String("VL_DOC");
        const QString origem = documento ? QStringLiteral("VL_OPR") : campo;
        // Exactly: the header and its C190 sum the same stored item amounts. VL_DOC against
        // the VL_OPR of its C190 is a warning of the guide, which does not refuse the file.
        const QString texto = QStringLiteral("a soma de %1 dos seus C190 é").arg(origem);
        if (documento) {
            if (Centavos(valor) != t.soma && aviso_)
                aviso_(d.linha, r.Codigo,
                       QStringLiteral("%1 %2, %3 %4")
                           .arg(campo, Reais(Centavos(valor)), texto, Reais(t.soma)));
            continue;
        }
        Comparar(d.linha, r.Codigo, campo, Centavos(valor), t.soma, 0, texto);
    }
    // A C191 details the funds its C190 includes: never more than the C190's tax.
    for (auto it = d.porAnalitico.cbegin(); it != d.porAnalitico.cend(); ++it) {
        const TGrupo& g = it.value();
        if (g.fcpOp > g.icms)
            falta_(g.linhaC191, QStringLiteral("C191"),
                   QStringLiteral("VL_FCP_OP %1, acima do VL_ICMS %2 do seu C190")
                       .arg(Reais(g.fcpOp), Reais(g.icms)));
        if (g.fcpSt > g.st)
            falta_(g.linhaC191, QStringLiteral("C191"),
                   QStringLiteral("VL_FCP_ST %1, acima do VL_ICMS_ST %2 do seu C190")
                       .arg(Reais(g.fcpSt), Reais(g.st)));
    }
    if (!d.porItem.isEmpty())
        ConferirItens(d);
}

void TSomasEfd::ConferirItens(const TDocumento& d) {
    const bool entrada =
        Campo(*d.registro, d.campos, QStringLiteral("IND_OPER")) == QLatin1String("0");
    for (auto it = d.porItem.cbegin(); it != d.porItem.cend(); ++it)
        if (!d.porAnalitico.contains(it.key()))
            falta_(it->linha, QStringLiteral("C170"),
                   QStringLiteral("sem C190 de %1 no documento da linha %2")
                       .arg(DescreverCombinacao(it.key()))
                       .arg(d.linha));
    for (auto it = d.porAnalitico.cbegin(); it != d.porAnalitico.cend(); ++it) {
        const TGrupo& a = it.value();
        const QString c190 = QStringLiteral("C190");
        const QString combinacao = DescreverCombinacao(it.key());
        if (!d.porItem.contains(it.key())) {
            falta_(a.linha, c190, QStringLiteral("sem C170 de %1").arg(combinacao));
            continue;
        }
        const TGrupo& i = d.porItem.value(it.key());
        const QString origem = QStringLiteral("a soma dos C170 de %1 é").arg(combinacao);
        // C190's ICMS and ICMS-ST include the FCP and FCP-ST its C191 details, as its items'
        // do: the guide makes C190 VL_ICMS the sum of the items' VL_ICMS, fund included.
        const struct {
            const char* campo;
            qint64 informado, soma;
        } valores[] = {{"VL_BC_ICMS", a.bc, i.bc},
                       {"VL_ICMS", a.icms, i.icms},
                       {"VL_BC_ICMS_ST", a.bcSt, i.bcSt},
                       {"VL_ICMS_ST", a.st, i.st},
                       {"VL_IPI", a.ipi, i.ipi}};
        for (const auto& v : valores)
            Comparar(a.linha, c190, QLatin1String(v.campo), v.informado, v.soma, i.registros,
                     origem);
        if (d.rateios)
            continue;
        const QString origemOpr = QStringLiteral(
                                      "a soma de VL_ITEM - VL_DESC + VL_ICMS_ST + VL_IPI dos "
                                      "C170 de %1 é")
                                      .arg(combinacao);
        // An entry's VL_OPR also counts the ST and IPI charged that its items leave out when
        // they are not credited: it is at least the items' sum.
        if (!entrada)
            Comparar(a.linha, c190, QStringLiteral("VL_OPR"), a.opr, i.opr, i.registros, origemOpr);
        else if (a.opr + i.registros < i.opr)
            falta_(a.linha, c190,
                   QStringLiteral("VL_OPR %1, menor que %2 %3")
                       .arg(Reais(a.opr), origemOpr, Reais(i.opr)));
    }
}

void TSomasEfd::AnotarIcms(const TRegistroOficial& r, const QStringList& campos) {
    const QString codSit = abertos_.Valor(r.Nivel, QStringLiteral("COD_SIT"));
    if (Situacao(codSit, {"01", "07"}))
        return;
    TIcms i;
    i.cfop = Campo(r, campos, QStringLiteral("CFOP"));
    i.valor = Valor(r, campos, QStringLiteral("VL_ICMS"));
    i.data = Data(abertos_.PrimeiroPreenchido(
        r.Nivel, {QStringLiteral("DT_E_S"), QStringLiteral("DT_A_P"), QStringLiteral("DT_DOC_FIN"),
                  QStringLiteral("DT_DOC")}));
    i.credito = RegistrosCredito().contains(r.Codigo);
    icms_ << i;
}

void TSomasEfd::ConferirApuracaoIcms(int linha, const TRegistroOficial& r,
                                     const QStringList& campos) {
    if (icmsIlegivel_)
        return;
    const QDate inicio = Data(abertos_.Valor(r.Nivel, QStringLiteral("DT_INI")));
    const QDate fim = Data(abertos_.Valor(r.Nivel, QStringLiteral("DT_FIN")));
    qint64 debitos = 0;
    qint64 creditos = 0;
    for (const TIcms& i : std::as_const(icms_)) {
        // A record of another period is not of this computation; one without a readable date
        // has its finding already and counts.
        if (i.data.isValid() && inicio.isValid() && fim.isValid() &&
            (i.data < inicio || i.data > fim))
            continue;
        if ((Saida(i.cfop) && i.cfop != QLatin1String("5605")) || i.cfop == QLatin1String("1605"))
            debitos += i.valor;
        else if (i.credito && ((Entrada(i.cfop) && i.cfop != QLatin1String("1605")) ||
                               i.cfop == QLatin1String("5605")))
            creditos += i.valor;
    }
    Comparar(linha, r.Codigo, QStringLiteral("VL_TOT_DEBITOS"),
             Valor(r, campos, QStringLiteral("VL_TOT_DEBITOS")), debitos, 0,
             QStringLiteral("o ICMS dos registros de saída do período soma"));
    Comparar(linha, r.Codigo, QStringLiteral("VL_TOT_CREDITOS"),
             Valor(r, campos, QStringLiteral("VL_TOT_CREDITOS")), creditos, 0,
             QStringLiteral("o ICMS dos registros de entrada do período soma"));
}

void TSomasEfd::ConferirApuracaoIpi() {
    const TApuracaoIpi a = ipi_;
    ipi_ = TApuracaoIpi();
    if (a.linha == 0 || !a.registro || a.ilegivel)
        return;
    const TRegistroOficial& r = *a.registro;
    const struct {
        const char* campo;
        qint64 soma;
        const char* origem;
    } totais[] = {
        {"VL_DEB_IPI", a.debitos, "o IPI dos E510 de saída soma"},
        {"VL_CRED_IPI", a.creditos, "o IPI dos E510 de entrada soma"},
        {"VL_OD_IPI", a.outrosDebitos, "os ajustes a débito dos E530 somam"},
        {"VL_OC_IPI", a.outrosCreditos, "os ajustes a crédito dos E530 somam"},
    };
    for (const auto& t : totais)
        Comparar(a.linha, r.Codigo, QLatin1String(t.campo),
                 Valor(r, a.campos, QLatin1String(t.campo)), t.soma, 0,
                 QString::fromUtf8(t.origem));
}

}  // namespace VerificacaoEfd
