#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QObject;
class QWidget;
class TClasseBasica;
class TClientDataSet;
class TConexaoServidor;

// What the standard windows share: reading a control's published property by name, the walks
// over the controls bound to columns, the standard display of a caught exception, the online
// help and the clock-skew check.
namespace CadastroPadraoSuporte {

// The published property of `componente` named `nome` (compared without regard to case), or an
// empty value when it has none; then the alert line "[Cadastro Padrão] O atributo ("nome") não
// foi encontrado." goes through `log` (when given).
QVariant LerPropriedadeComponente(const QString& nome, QObject* componente, TClasseBasica* log);

// True when the column `campo` followed by ";" occurs in `lista` (case-insensitive).
bool CampoNaLista(const QString& campo, const QString& lista);

// Every control under `raiz` (the root itself excluded), depth first in creation order.
// Controls with a published DataField get `acao(controle, campo)`, after their lookup list
// was reloaded (RecarregarListaEdicao of the own lookup combo). An error while examining or
// changing one control is ignored and the walk goes on. Without a DataField nothing is done,
// and the read does not log.
void ParaCadaControleVinculado(QWidget* raiz,
                               const std::function<void(QWidget*, const QString&)>& acao);

// The lookup combos under `raiz` read their key's option again on their next reload: called
// when a record page opens, so the walks of one opening share one read per unchanged key.
void EsquecerListasEdicao(QWidget* raiz);

// The lookup combos under `raiz` whose key's option is still to be read read it now, those of
// one connection together in one round trip: the walks that follow find them loaded. When the
// reading fails, each combo is left to read its own, as before.
void CarregarListasEdicao(QWidget* raiz);

// Enables or disables the controls under `raiz` bound to the columns of `campos` (";"-ended
// names), clearing those columns of `ds` when `limpar`; only while `ds` is being edited.
void HabilitarControlesVinculados(QWidget* raiz, TClientDataSet* ds, const QString& campos,
                                  bool habilitar, bool limpar);

// Shows the exception being handled (call inside a catch block) by the standard table: system
// errors and database errors as error boxes with message and detail, alerts as alert boxes,
// information as an information box, any other exception as an error box with its message
// alone.
void MostrarExcecaoAtual();

// The base address of the online help: key AJUDAONLINE of section OPCOES of the program's INI
// file; empty when absent.
QString EnderecoAjudaOnline();
// Opens base address + contexto + "/" with the system's default handler; nothing when the base
// address is empty.
void AbrirAjudaOnline(const QString& contexto);

// The clock-skew warning of the standard windows (tolerance in milliseconds).
void AlertaAjusteData(TConexaoServidor* conexao, quint32 milisec);

}  // namespace CadastroPadraoSuporte
