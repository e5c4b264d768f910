// The document adjustments of an EFD ICMS/IPI file read back (C195 and C197 of the taken
// documents, with the observations of 0460).

#include <QDate>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscalAjIcms.h"
#include "U_Field.h"
#include "U_ImportarDadosSPEDIcms.h"
#include "U_LayOutSPEDBloco0.h"
#include "U_LayOutSPEDBlocoC.h"
#include "U_ObservacaoFiscal.h"
#include "U_VorstalException.h"

namespace {

QString TextoAjuste(TClientDataSet& ds, const char* Campo) {
    return ds.FieldByName(QString::fromLatin1(Campo))->AsString();
}

// Pads on the left to eight digits before parsing, so a day below 10 without its zero still reads:
// "1032024" becomes "01032024", 1 March 2024. Blank text, or text that is no date in that form,
// gives an invalid QDate, which the callers test with isValid().
QDate DataAjuste(const QString& Valor) {
    const QString v = Valor.trimmed();
    return v.isEmpty() ? QDate()
                       : QDate::fromString(v.rightJustified(8, QLatin1Char('0')),
                                           QStringLiteral("ddMMyyyy"));
}

// The month as one number, year times 100 plus month: 15 March 2024 gives 202403. An invalid date
// gives 0.
qint64 EscritaAjuste(const QDate& Data) {
    return Data.isValid() ? qint64(Data.year()) * 100 + Data.month() : 0;
}

}  // namespace

QString TImportarDadosSPEDIcms::ObservacaoDoArquivo(const QString& CodObs) {
    // A resolved code is remembered for the later adjustments. The entry is written at the very
    // end, so a code whose lookup or insert raised is tried afresh by the next adjustment that
    // names it.
    const auto achada = FObservacoes.constFind(CodObs);
    if (achada != FObservacoes.constEnd())
        return *achada;
    if (!FAjustes.TemObservacao(CodObs))
        throw EVorstalError(
            QStringLiteral("a observação %1 do registro C195 não está no registro 0460")
                .arg(CodObs));
    const QString texto = FAjustes.TextoObservacao(CodObs);
    const QString contribuinte = TConexaoServidor::Texto(fcod_fcontribuinte);
    // The latest text of each of the taxpayer's observation codes.
    const QString ultimas =
        QStringLiteral(
            "select o.cod_observacao_fiscal, o.des_observacao from tab_observacao_fiscal o where "
            "o.cod_fcontribuinte = %1 and o.dta_vigencia_observacao = (select "
            "max(x.dta_vigencia_observacao) from tab_observacao_fiscal x where "
            "x.cod_fcontribuinte = o.cod_fcontribuinte and x.cod_observacao_fiscal = "
            "o.cod_observacao_fiscal)")
            .arg(contribuinte);
    // Gives the first column of the first row, trimmed. With no row it returns false and leaves
    // Valor as it was, which lets the caller tell a missing code from one with an empty text.
    const auto primeiro = [this](const QString& sql, QString& Valor) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(sql, ds);
        if (ds.Eof())
            return false;
        Valor = ds.Fields(0)->AsString().trimmed();
        return true;
    };
    // A number of up to nine digits is the register's code as it stands.
    bool numerico = CodObs.size() <= 9 && !CodObs.isEmpty();
    for (const QChar ch : CodObs)
        numerico = numerico && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    // Leading zeros fall away: "007" is looked up as 7. "A1", a ten-digit code or "0" leaves 0,
    // for which no lookup by number is tried, so the choice rests on the text.
    const qint64 numero = numerico ? CodObs.toLongLong() : 0;
    QString codigo;
    QString textoGravado;
    bool livre = false;
    if (numero > 0) {
        // Three outcomes: no row means the number is free, a row with the same text settles the
        // code, and a row with another text leaves codigo empty and livre false, so the number is
        // not reused for a different observation.
        if (!primeiro(QStringLiteral("select u.des_observacao from (") + ultimas +
                          QStringLiteral(") u where u.cod_observacao_fiscal = %1").arg(numero),
                      textoGravado))
            livre = true;
        else if (textoGravado == texto)
            codigo = QString::number(numero);
    }
    if (codigo.isEmpty() && !livre &&
        !primeiro(QStringLiteral("select u.cod_observacao_fiscal from (") + ultimas +
                      QStringLiteral(") u where u.des_observacao = %1 order by 1")
                          .arg(TConexaoServidor::Texto(texto)),
                  codigo))
        codigo.clear();
    if (codigo.isEmpty()) {
        qint64 novo = numero;
        if (!livre) {
            QString maior;
            // With 41 as the taxpayer's highest code the new one is 42; with none registered,
            // coalesce makes it 1.
            primeiro(QStringLiteral("select coalesce(max(cod_observacao_fiscal), 0) + 1 from "
                                    "tab_observacao_fiscal where cod_fcontribuinte = %1")
                         .arg(contribuinte),
                     maior);
            novo = maior.toLongLong();
        }
        // The text takes effect at the start of the file's period; 1 January 2000 stands in when
        // DT_INI holds no date.
        QDate vigencia = DataAjuste(Campo0000("DT_INI"));
        if (!vigencia.isValid())
            vigencia = QDate(2000, 1, 1);
        auto obs = TClasseNegocio::Novo<TObservacaoFiscal>(FConexaoServidor);
        obs->SetFlgControlaTransacao(true);
        obs->Setcnpj_licenca(fcnpj_licenca);
        obs->cod_fcontribuinte = fcod_fcontribuinte;
        obs->cod_observacao_fiscal = novo;
        obs->des_observacao = texto;
        // The register asks for a legal description; the file's code stays with the
        // observation, whatever number the register gives it.
        obs->des_legal = QStringLiteral("Observação %1 da EFD ICMS/IPI importada").arg(CodObs);
        obs->flg_ativo = QStringLiteral("S");
        obs->dta_vigencia_observacao = TDateTime::FromQDate(vigencia);
        obs->flg_aplicar_orgao_publico = QStringLiteral("N");
        obs->flg_tipo_observacao = QStringLiteral("00");
        obs->Incluir();
        codigo = QString::number(novo);
    }
    FObservacoes.insert(CodObs, codigo);
    return codigo;
}

void TImportarDadosSPEDIcms::ImportarAjustesDocumentos(QMap<QString, QString>& Recusas) {
    // Refusals found while reading join those already in Recusas, whose own message is kept for a
    // document in both. This comes before the early return, so they count even when there is no
    // adjustment to store.
    for (auto i = FAjustes.Recusas().cbegin(); i != FAjustes.Recusas().cend(); ++i)
        if (!Recusas.contains(i.key()))
            Recusas.insert(i.key(), i.value());
    if (FAjustes.Ajustes().isEmpty() || FConexaoServidor == nullptr)
        return;
    struct TNota {
        QString Participante;
        qint64 Escrita = 0;
    };
    QHash<QString, TNota> notas;
    TClientDataSet& ds = *fLayoutNotasFiscais->DataSetLayOut();
    // Keyed by the C100 identifier that a.Documento is matched against, so each adjustment finds
    // its invoice's participant and month without a search of the rows.
    for (ds.First(); !ds.Eof(); ds.Next())
        notas.insert(TextoAjuste(ds, "ID_INTEG_REVERSA"),
                     TNota{ParticipanteDaNota(TextoAjuste(ds, "COD_PART")),
                           EscritaAjuste(DataAjuste(TextoAjuste(ds, "DT_E_S")))});
    QHash<QString, qint64> tipos;
    TClientDataSet& produtos = *fLayoutProdutos->DataSetLayOut();
    for (produtos.First(); !produtos.Eof(); produtos.Next())
        tipos.insert(TextoAjuste(produtos, "COD_ITEM").trimmed(),
                     produtos.FieldByName(QStringLiteral("TIPO_ITEM"))->AsString().toLongLong());
    const QString estabelecimento = Campo0000("CNPJ");
    const qint64 total = FAjustes.Ajustes().size();
    qint64 n = 0;
    for (const TAjustesDocumentoSPED::TAjuste& a : FAjustes.Ajustes()) {
        ++n;
        Progresso(QStringLiteral("C197 - Incluindo Ajuste Nota Fiscal  - %1/%2").arg(n).arg(total),
                  n, total);
        // A document refused already stores nothing more.
        const auto nota = notas.constFind(a.Documento);
        // The test is repeated for each adjustment because the catch below adds to Recusas: after
        // a document's first failure its remaining adjustments are skipped.
        if (Recusas.contains(a.Documento) || nota == notas.constEnd())
            continue;
        // Made outside the try because the catch still needs the object to log it.
        auto ajuste = TClasseNegocio::Novo<TDoctoFiscalAjICMS>(FConexaoServidor, nullptr);
        PrepararObjeto(*ajuste);
        try {
            if (!a.CodItem.isEmpty() && !tipos.contains(a.CodItem))
                throw EVorstalError(
                    QStringLiteral("o item %1 não está no registro 0200").arg(a.CodItem));
            ajuste->cod_fcontribuinte = fcod_fcontribuinte;
            ajuste->cod_festabelecimento = estabelecimento;
            ajuste->cod_fsistema = CodSistema;
            ajuste->cod_fparticipante = nota->Participante;
            ajuste->flg_docto_fiscal = QStringLiteral("2");
            ajuste->cod_fdocto_fiscal = a.Documento.toLongLong();
            ajuste->chv_escrita = nota->Escrita;
            // An adjustment of the whole document names no item.
            ajuste->cod_fproduto = a.CodItem;
            ajuste->cod_ftipo_ativ_item = tipos.value(a.CodItem, 0);
            ajuste->cod_ajuste_icms = a.CodAj;
            ajuste->des_complemento = a.Descricao;
            ajuste->vlr_base_calc_icms = a.Base.ToDouble();
            ajuste->alq_icms = a.Aliquota.ToDouble();
            ajuste->vlr_icms = a.Icms.ToDouble();
            ajuste->vlr_outros = a.Outros.ToDouble();
            // May insert a new observation first, as the adjustment refers to its code; a failure
            // there is caught below like one of Incluir itself.
            ajuste->cod_observacao_fiscal = ObservacaoDoArquivo(a.CodObs);
            ajuste->Incluir();
        } catch (const std::exception& e) {
            const QString mensagem = MensagemExcecao(e);
            RegistrarFalha(*ajuste, mensagem);
            // Adjustments already stored for this document are not undone here; the entry in
            // Recusas is what marks it for RecusarDocumentosIncompletos.
            Recusas.insert(a.Documento,
                           QStringLiteral("ajuste da linha %1 (C197, COD_AJ %2) recusado: %3")
                               .arg(QString::number(a.Linha), a.CodAj, mensagem));
        }
        RodarEventos();
    }
}
