#pragma once

namespace zam {

// The style sheet of the overview page: screen and print (A4 landscape).
// Colours reach a contrast of at least 4.5:1 with their background; a status
// is always shown by its word and symbol too.
inline constexpr const char* kOverviewStyle = R"css(
:root{--ok:#1b5e20;--okbg:#e6f4ea;--warn:#6d4400;--warnbg:#fff1cc;--aks:#a31515;--aksbg:#fde4e4;--nj:#3c3c3c;--njbg:#ececec}
*{box-sizing:border-box}
body{font-family:system-ui,"DejaVu Sans",Arial,sans-serif;margin:1rem 1.5rem;color:#111;background:#fff;font-size:15px;line-height:1.35}
h1{font-size:1.5rem;margin:0 0 .3rem}
h2{font-size:1.2rem;margin:1.4rem 0 .5rem;border-bottom:2px solid #333}
h3{font-size:1rem;margin:.2rem 0 .4rem}
.meta{color:#333;margin:.1rem 0}
.counts{display:flex;flex-wrap:wrap;gap:.6rem;list-style:none;padding:0;margin:.5rem 0}
.counts li{padding:.4rem .8rem;border:2px solid;border-radius:4px;font-weight:bold}
.st-ok{color:var(--ok);background:var(--okbg);border-color:var(--ok)}
.st-warn{color:var(--warn);background:var(--warnbg);border-color:var(--warn)}
.st-aks{color:var(--aks);background:var(--aksbg);border-color:var(--aks)}
.st-nj{color:var(--nj);background:var(--njbg);border-color:var(--nj)}
.badge{display:inline-block;padding:.1rem .45rem;border:2px solid;border-radius:4px;font-weight:bold;white-space:nowrap}
.cards{display:grid;grid-template-columns:repeat(auto-fill,minmax(30rem,1fr));gap:.8rem}
.chart{border:1px solid #888;border-left-width:8px;border-radius:4px;padding:.5rem .7rem;color:#111;break-inside:avoid;page-break-inside:avoid}
.chart.st-ok{border-color:var(--ok);background:#fff;color:#111}
.chart.st-warn{border-color:var(--warn);background:#fff;color:#111}
.chart.st-aks{border-color:var(--aks);background:#fff;color:#111}
.chart.st-nj{border-color:var(--nj);background:#fff;color:#111}
.chart dl{display:grid;grid-template-columns:max-content 1fr;gap:.1rem .7rem;margin:.3rem 0}
.chart dt{font-weight:bold}
.chart dd{margin:0}
.alerts{margin:.3rem 0;padding-left:1.2rem}
.plot{display:block;width:100%;max-width:40rem;height:auto;margin:.3rem 0}
.plot .bg{fill:#fff;stroke:#999}
.plot .val{fill:none;stroke:#0b3d91;stroke-width:1.5}
.plot .ctl{fill:none;stroke:#a31515;stroke-width:1.5}
.plot .warn{fill:none;stroke:#a35f00;stroke-width:1.2;stroke-dasharray:5 3}
.plot .ctr{fill:none;stroke:#1b5e20;stroke-width:1}
.plot .aks{fill:#a31515;stroke:#000;stroke-width:.8}
.plot .wpt{fill:#fff;stroke:#a35f00;stroke-width:1.5}
.legend{font-size:.85rem;color:#333}
table{border-collapse:collapse;width:100%}
th,td{border:1px solid #999;padding:.25rem .45rem;text-align:left;vertical-align:top}
th{background:#e8e8e8}
.none{color:#333;font-style:italic}
.tools{margin:.4rem 0 .8rem;display:flex;flex-wrap:wrap;gap:.8rem;align-items:center}
a{color:#0b3d91}
@media print{
@page{size:A4 landscape;margin:10mm}
body{margin:0;font-size:9pt;-webkit-print-color-adjust:exact;print-color-adjust:exact}
.tools{display:none}
.cards{grid-template-columns:1fr 1fr 1fr;gap:3mm}
.chart{border-left-width:5px}
.chart dl{grid-template-columns:9.5em 1fr}
h2{break-after:avoid;page-break-after:avoid}
a{color:#000;text-decoration:none}
tr{break-inside:avoid;page-break-inside:avoid}
}
)css";

// Sorting and filtering of the charts where JavaScript is on; the controls
// stay hidden without it and the page shows everything in file order.
inline constexpr const char* kOverviewScript = R"js(
(function(){
var tools=document.getElementById('tools');if(!tools)return;tools.hidden=false;
var box=document.getElementById('cards');var cards=Array.prototype.slice.call(box.children);
var st=document.getElementById('f-status'),tx=document.getElementById('f-text'),so=document.getElementById('f-sort');
var rank={aks:0,warn:1,nj:2,ok:3};
function apply(){
var want=st.value,text=tx.value.toLowerCase();
cards.forEach(function(c){var ok=(want===''||c.dataset.status===want)&&(text===''||c.dataset.search.indexOf(text)>=0);c.hidden=!ok;});
var key=so.value;var sorted=cards.slice().sort(function(a,b){
if(key==='status'){var d=rank[a.dataset.status]-rank[b.dataset.status];if(d!==0)return d;}
if(key==='days'){var e=Number(b.dataset.days)-Number(a.dataset.days);if(e!==0)return e;}
if(key==='method'||key==='parameter'){var x=a.dataset[key].localeCompare(b.dataset[key]);if(x!==0)return x;}
return Number(a.dataset.order)-Number(b.dataset.order);});
sorted.forEach(function(c){box.appendChild(c);});}
st.addEventListener('change',apply);tx.addEventListener('input',apply);so.addEventListener('change',apply);
})();
)js";

}
