#include "U_PartesIcmsEncenadas.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ListaFilhos.h"
#include "U_OutrasIcmsItem.h"
#include "U_PartesCapaEncenadas.h"

QString TPartesIcmsEncenadas::Chave(const QString& Estabelecimento, const QString& Tipo,
                                    qint64 Documento) {
    return Estabelecimento + QChar(0x1f) + Tipo + QChar(0x1f) + QString::number(Documento);
}

QString TPartesIcmsEncenadas::SQL(const QString& Contribuinte, const QString& Licenca) {
    const QString condicao = QStringLiteral("d.cod_fcontribuinte = ") +
                             TConexaoServidor::Texto(Contribuinte) +
                             FiltroLicenca(Licenca, QStringLiteral("d"));
    // The run's rows are its documents, not its items; the amounts go as the server writes them.
    return QStringLiteral(
               "select p.cod_festabelecimento, p.flg_docto_fiscal, p.cod_fdocto_fiscal, "
               "string_agg(concat_ws(' ', p.cod_fdocto_fiscal_item, p.vlr_icms_isentos, "
               "p.vlr_icms_outros), ';') as partes from (%1) p group by p.cod_festabelecimento, "
               "p.flg_docto_fiscal, p.cod_fdocto_fiscal")
        .arg(OutrasIcmsItem::Partes(condicao, QStringLiteral("d"), PartesCapaEncenadas::Fontes()));
}

void TPartesIcmsEncenadas::Ler(TConexaoServidor& Conexao, const QString& Contribuinte,
                               const QString& Licenca) {
    FPartes.clear();
    const QString sql = SQL(Contribuinte, Licenca);
    TClientDataSet linhas;
    Conexao.AbrirSQL(sql, linhas);
    const TField* estabelecimento = linhas.FieldByName(QStringLiteral("cod_festabelecimento"));
    const TField* tipo = linhas.FieldByName(QStringLiteral("flg_docto_fiscal"));
    const TField* documento = linhas.FieldByName(QStringLiteral("cod_fdocto_fiscal"));
    const TField* partes = linhas.FieldByName(QStringLiteral("partes"));
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        QList<TParte> itens;
        const QStringList textos = partes->AsString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        itens.reserve(textos.size());
        for (const QString& texto : textos) {
            const QStringList campos = texto.split(QLatin1Char(' '));
            bool ok[3] = {false, false, false};
            TParte p;
            if (campos.size() == 3) {
                p.Item = campos.at(0).toLongLong(&ok[0]);
                p.Isentos = campos.at(1).toDouble(&ok[1]);
                p.Outros = campos.at(2).toDouble(&ok[2]);
            }
            if (ok[0] && ok[1] && ok[2])
                itens << p;
        }
        FPartes.insert(
            Chave(estabelecimento->AsString(), tipo->AsString(), documento->AsLargeInt()), itens);
    }
}

void TPartesIcmsEncenadas::Aplicar(const TEDoctoFiscal& Origem, TDoctoFiscal& Destino) const {
    const auto partes = FPartes.constFind(
        Chave(Origem.cod_festabelecimento, Origem.flg_docto_fiscal(), Origem.cod_edocto_fiscal));
    if (partes == FPartes.cend() || Destino.ListaDoctoFiscalItem() == nullptr)
        return;
    TClientDataSet& itens = *Destino.ListaDoctoFiscalItem()->DataSetControle();
    TField* numero = itens.FindField(QStringLiteral("cod_fdocto_fiscal_item"));
    TField* isentos = itens.FindField(QStringLiteral("vlr_icms_isentos"));
    TField* outros = itens.FindField(QStringLiteral("vlr_icms_outros"));
    if (numero == nullptr || isentos == nullptr || outros == nullptr)
        return;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const qint64 item = numero->AsLargeInt();
        for (const TParte& p : *partes) {
            if (p.Item != item)
                continue;
            itens.Edit();
            isentos->SetAsFloat(p.Isentos);
            outros->SetAsFloat(p.Outros);
            itens.Post();
            break;
        }
    }
    itens.First();
}
